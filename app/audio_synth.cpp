#include "app/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/name_hash.h"

namespace client {
namespace {

constexpr float kVoiceLevel = 0.25f;  // headroom for a few sounds at once
constexpr float kAttackSeconds = 0.005f;

}  // namespace

Tone toneFor(std::string_view clip) {
    uint32_t h = nameHash(clip);
    auto semitone = static_cast<float>(h % 25);
    return {220.f * std::exp2(semitone / 12.f), 0.12f + static_cast<float>((h >> 8) % 5) * 0.03f};
}

void Synth::play(std::string_view clip, float volume) {
    float gain = std::clamp(volume, 0.f, 1.f);
    if (gain <= 0 || clip.empty()) return;
    Tone t = toneFor(clip);
    if (voices_.size() >= maxVoices_) voices_.erase(voices_.begin());
    voices_.push_back(
        {t.frequency, gain, std::max(1, static_cast<int>(t.seconds * static_cast<float>(sampleRate_))), 0});
}

void Synth::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.f, 1.f); }

void Synth::mix(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.f);
    const float rate = static_cast<float>(sampleRate_);
    const float attack = kAttackSeconds * rate;
    for (Voice& v : voices_) {
        int n = std::min(frames, v.length - v.position);
        for (int i = 0; i < n; ++i) {
            auto p = static_cast<float>(v.position + i);
            float rest = 1 - p / static_cast<float>(v.length);
            // A quick rise and a fall to silence at the end: no clicks at either edge.
            float envelope = std::min(1.f, p / attack) * rest * rest;
            float phase = 2 * std::numbers::pi_v<float> * v.frequency * p / rate;
            out[i] += kVoiceLevel * v.gain * envelope * (std::sin(phase) + 0.3f * std::sin(2 * phase));
        }
        v.position += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.length; });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * master_, -1.f, 1.f);
}

}  // namespace client
