/*
 * Turns clip names into samples once and sums the playing voices into a mono buffer. play puts a
 * new voice at the end of voices_, so the list runs from the oldest start to the newest, and mix
 * moves each voice's position on. Voices share the bank's samples by pointer. Nothing here locks:
 * the caller must keep mix apart from calls that change voices_ or master_.
 */
#include "app/audio_synth.h"

#include <algorithm>
#include <cmath>

#include "app/name_hash.h"
#include "app/sfx.h"

namespace client {

namespace {
constexpr float kVoiceLevel = 0.8f;  // the recipes leave headroom; this keeps a few sounds at once under 1
}

Tone toneFor(std::string_view clip) {
    uint32_t h = nameHash(clip);
    auto semitone = static_cast<float>(h % 25);
    // A remainder of 12 gives 440 Hz, one octave up; a length step of 4 gives 0.24 s.
    return {220.f * std::exp2(semitone / 12.f), 0.12f + static_cast<float>((h >> 8) % 5) * 0.03f};
}

void Synth::prepare(std::string_view clip) {
    if (clip.empty() || bank_.find(clip) != bank_.end()) return;
    bank_.emplace(std::string(clip),
                  std::make_shared<const std::vector<float>>(synthesise(clip, sampleRate_)));
}

const std::vector<float>& Synth::samples(std::string_view clip) {
    prepare(clip);
    return *bank_.find(clip)->second;
}

void Synth::play(std::string_view clip, float volume, uint64_t loop) {
    float gain = std::clamp(volume, 0.f, 1.f);
    if (clip.empty()) return;
    // This comes before the gain test, so playing a loop at volume 0 stops it.
    if (loop) std::erase_if(voices_, [loop](const Voice& v) { return v.loop == loop; });
    if (gain <= 0) return;
    prepare(clip);
    if (voices_.size() >= maxVoices_) {
        // The first one-shot found is the oldest; if only loops play, the oldest loop goes.
        auto oneShot =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.loop == 0; });
        voices_.erase(oneShot != voices_.end() ? oneShot : voices_.begin());
    }
    voices_.push_back({bank_.find(clip)->second, gain, 0, loop});
}

void Synth::keepLoops(const std::set<uint64_t>& sounding) {
    std::erase_if(voices_, [&](const Voice& v) { return v.loop != 0 && !sounding.contains(v.loop); });
}

void Synth::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.f, 1.f); }

void Synth::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += kVoiceLevel * v.gain * s[v.position++];
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // The clamp follows the master volume: voices summing to 1.6 come out as 0.8 at half volume,
    // unclipped.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * master_, -1.f, 1.f);
}

}  // namespace client
