/*
 * Makes sound clips from their names, with no audio files. sfxKindOf picks a kind by the first
 * table word found in the name; synthesise sizes the buffer with lengthOf and runs that kind's
 * recipe. Many recipes add ring, hiss and sweep layers through Writer, which cuts them off at the
 * buffer's end. Pitch variation and noise are seeded by the name's hash, so the same name and rate
 * repeat the same samples. A closing step fades the end and clamps the sum.
 */
#include "app/sfx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "app/audio_synth.h"
#include "app/name_hash.h"

namespace client {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The name is lowercased before the search, so word has to be lower case to be found.
struct Kind {
    std::string_view word;  // in the clip's name
    SfxKind kind;
};

// First match wins, so the more particular words come first.
constexpr Kind kKinds[] = {
    {"music", SfxKind::Music},
    {"door_open", SfxKind::DoorOpen},
    {"door_close", SfxKind::DoorClose},
    {"door_locked", SfxKind::DoorLocked},
    {"door_unlock", SfxKind::DoorLocked},
    {"door", SfxKind::DoorOpen},
    {"coin", SfxKind::Coin},
    {"banknote", SfxKind::Banknote},
    {"paper", SfxKind::Banknote},
    {"payment", SfxKind::Register},
    {"cash", SfxKind::Register},
    {"register", SfxKind::Register},
    {"box", SfxKind::Thud},
    {"delivery", SfxKind::Thud},
    {"thud", SfxKind::Thud},
    {"drop", SfxKind::Thud},
    {"footstep", SfxKind::Footstep},
    {"typing", SfxKind::Typing},
    {"beep", SfxKind::Beep},
    {"ding", SfxKind::Chime},
    {"chime", SfxKind::Chime},
    {"task", SfxKind::Chime},
    {"done", SfxKind::Chime},
    {"sign", SfxKind::Chime},
    {"win", SfxKind::Chime},
    {"upgrade", SfxKind::Chime},
    {"refusal", SfxKind::Refusal},
    {"lose", SfxKind::Refusal},
    {"mop", SfxKind::Swish},
    {"dust", SfxKind::Swish},
    {"arrow", SfxKind::Swish},
    {"jump", SfxKind::Rise},
    {"deploy", SfxKind::Rise},
    {"click", SfxKind::Click},
    {"button", SfxKind::Click},
    {"plus", SfxKind::Click},
    {"cart", SfxKind::Click},
};

/// A small deterministic noise source per clip, so a clip sounds the same every time.
class Noise {
public:
    // Setting the low bit keeps the state off zero, which xorshift could never leave. Seeds that
    // differ just in that bit, such as 6 and 7, give the same noise.
    explicit Noise(uint32_t seed) : state_(seed | 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1;
    }

private:
    uint32_t state_;
};

// Mixes sounds into a buffer it does not own: the methods add to what is there, so layers may
// overlap. Times are in seconds from the clip's start, and samples past the end are dropped.
struct Writer {
    std::vector<float>& out;
    float rate;
    size_t at(float seconds) const { return static_cast<size_t>(std::max(seconds, 0.f) * rate); }
    /// Adds a decaying sine (a struck, ringing tone).
    void ring(float start, float frequency, float level, float decay, float length) {
        for (size_t i = at(start), end = std::min(out.size(), at(start + length)); i < end; ++i) {
            float t = static_cast<float>(i - at(start)) / rate;
            // Rising over the first 2 ms avoids the click of a sudden start.
            float attack = std::min(1.f, t / 0.002f);
            // After decay seconds the level is down to 1/e, about 37%.
            out[i] += level * attack * std::exp(-t / decay) * std::sin(kTwoPi * frequency * t);
        }
    }
    /// Adds noise through a one-pole low-pass (`brightness` 0..1), shaped by a decaying envelope.
    void hiss(float start, float length, float level, float brightness, float decay, Noise& noise) {
        float low = 0;
        for (size_t i = at(start), end = std::min(out.size(), at(start + length)); i < end; ++i) {
            float t = static_cast<float>(i - at(start)) / rate;
            // Moves low part of the way towards the new noise value: 1 passes the noise as it is,
            // 0.15 closes 15% of the gap and sounds duller. It is one step per sample, so the tone
            // also depends on the rate.
            low += (noise.next() - low) * brightness;
            float attack = std::min(1.f, t / 0.003f);
            out[i] += level * attack * std::exp(-t / decay) * low;
        }
    }
    /// Adds a sine sweeping from one frequency to another (a thump's falling pitch, a rising whoop).
    void sweep(float start, float length, float from, float to, float level, float decay) {
        float phase = 0;
        for (size_t i = at(start), end = std::min(out.size(), at(start + length)); i < end; ++i) {
            float t = static_cast<float>(i - at(start)) / rate;
            float f = from + (to - from) * std::min(t / length, 1.f);
            // The phase is summed step by step so that the pitch heard is f at that moment.
            phase += kTwoPi * f / rate;
            out[i] += level * std::min(1.f, t / 0.003f) * std::exp(-t / decay) * std::sin(phase);
        }
    }
};

// Twelve semitones double the pitch: 0 is 440 Hz, -12 gives 220 and 3 about 523.
float noteHz(int semitonesFromA4) { return 440.f * std::exp2(static_cast<float>(semitonesFromA4) / 12.f); }

/// A gentle loop in C major, 120 beats a minute, four bars of four chords: a soft pad, a walking
/// bass and a plucked tune over them. The tune is fixed, so the loop is the same in every run.
void music(Writer& w) {
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C Am F G
    const int bass[4] = {-21, -24, -28, -26};
    const int tune[32] = {3,  7, 10, 7, 3,  5,  7, 0, 0,  3, 7, 5, 3,  0, -2, 0,
                          -4, 0, 3,  0, -4, -2, 0, 3, -2, 2, 5, 2, -2, 0, 2,  -5};
    const float beat = 0.5f;
    // 16 bars of 4 beats at 0.5 s fill exactly the 32 seconds lengthOf gives, so change them
    // together.
    for (int bar = 0; bar < 16; ++bar) {
        int c = bar % 4;
        float start = static_cast<float>(bar) * 4 * beat;
        for (int note : chords[c]) {
            // The pad swells in and out over its bar, so bar joins (and the loop's end) are quiet.
            for (size_t i = w.at(start), end = std::min(w.out.size(), w.at(start + 4 * beat)); i < end; ++i) {
                float t = static_cast<float>(i - w.at(start)) / w.rate;
                float swell = std::sin(std::numbers::pi_v<float> * t / (4 * beat));
                float f = noteHz(note);
                w.out[i] += 0.035f * swell * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t));
            }
        }
        // One bass note a beat; the third is 7 semitones up, the chord's fifth.
        for (int b = 0; b < 4; ++b)
            w.ring(start + static_cast<float>(b) * beat, noteHz(bass[c] + (b == 2 ? 7 : 0)), 0.12f, 0.18f,
                   beat);
        for (int n = 0; n < 8; ++n) {
            // The rests shift with each pass of four bars: n = 2 and 5 in the first, 1, 4 and 7 in
            // the second.
            if ((bar / 4 + n) % 3 == 2) continue;  // rests make it breathe
            int note = tune[(bar % 4) * 8 + n];
            w.ring(start + static_cast<float>(n) * beat / 2, noteHz(note), 0.07f, 0.12f, beat);
        }
    }
}

// Clip lengths in seconds, which fix the buffer size. Writer drops what a recipe puts beyond them,
// so a longer recipe needs a longer time here. The 0.14 of Beep and 0.35 of Refusal appear again
// in their envelopes in synthesise and must match.
float lengthOf(SfxKind kind, std::string_view clip) {
    switch (kind) {
        case SfxKind::Tone:
            return toneFor(clip).seconds;
        case SfxKind::Music:
            return 32;
        case SfxKind::Typing:
            return 0.6f;
        case SfxKind::DoorOpen:
            return 0.7f;
        case SfxKind::DoorClose:
            return 0.45f;
        case SfxKind::Register:
            return 0.8f;
        case SfxKind::Chime:
            return 0.9f;
        case SfxKind::Swish:
            return 0.45f;
        case SfxKind::Refusal:
            return 0.35f;
        case SfxKind::Rise:
            return 0.3f;
        case SfxKind::Thud:
            return 0.35f;
        case SfxKind::DoorLocked:
            return 0.3f;
        case SfxKind::Coin:
            return 0.35f;
        case SfxKind::Banknote:
            return 0.2f;
        case SfxKind::Beep:
            return 0.14f;
        case SfxKind::Footstep:
            return 0.12f;
        case SfxKind::Click:
            return 0.06f;
    }
    return 0.2f;
}

}  // namespace

// Looks for the table's words anywhere in the name, whatever its case. "Door_Unlock_2" meets
// door_unlock before door and gives DoorLocked. With no match the kind is Tone, whose pitch and
// length come from toneFor.
SfxKind sfxKindOf(std::string_view clip) {
    std::string lower(clip);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const Kind& k : kKinds)
        if (lower.find(k.word) != std::string::npos) return k.kind;
    return SfxKind::Tone;
}

std::vector<float> synthesise(std::string_view clip, int sampleRate) {
    SfxKind kind = sfxKindOf(clip);
    auto rate = static_cast<float>(std::max(sampleRate, 1));
    // The result holds at least one sample. Music at 44100 Hz takes 32 * 44100 = 1,411,200.
    std::vector<float> out(std::max<size_t>(1, static_cast<size_t>(lengthOf(kind, clip) * rate)), 0.f);
    Writer w{out, rate};
    uint32_t h = nameHash(clip);
    Noise noise(h);
    // Runs from 1.00 to 1.18 in steps of 0.03: a remainder of 6 turns the coin's 2350 Hz into
    // 2773.
    float vary =
        1 + static_cast<float>(h % 7) * 0.03f;  // footsteps, clicks and thuds differ a little by name
    switch (kind) {
        case SfxKind::Tone: {
            Tone t = toneFor(clip);
            for (size_t i = 0; i < out.size(); ++i) {
                // rest falls from 1 towards 0 and is squared below, so the tone fades quickly at
                // first and ends near silence.
                float p = static_cast<float>(i), rest = 1 - p / static_cast<float>(out.size());
                float phase = kTwoPi * t.frequency * p / rate;
                out[i] = 0.25f * std::min(1.f, p / (0.005f * rate)) * rest * rest *
                         (std::sin(phase) + 0.3f * std::sin(2 * phase));
            }
            break;
        }
        case SfxKind::Coin:
            w.ring(0, 2350 * vary, 0.3f, 0.06f, 0.3f);
            w.ring(0, 3520 * vary, 0.15f, 0.04f, 0.3f);
            w.ring(0.07f, 2790 * vary, 0.25f, 0.07f, 0.28f);
            break;
        case SfxKind::Banknote:
            w.hiss(0, 0.18f, 0.35f, 0.6f, 0.05f, noise);
            w.hiss(0.06f, 0.12f, 0.25f, 0.8f, 0.03f, noise);
            break;
        case SfxKind::Register:
            w.hiss(0, 0.05f, 0.4f, 0.9f, 0.01f, noise);  // the key
            w.sweep(0.04f, 0.2f, 90, 60, 0.3f, 0.08f);   // the drawer
            w.hiss(0.04f, 0.2f, 0.15f, 0.15f, 0.08f, noise);
            for (float f : {2093.f, 2637.f, 3136.f}) w.ring(0.12f, f, 0.12f, 0.22f, 0.65f);  // ka-ching
            break;
        case SfxKind::Thud:
            w.sweep(0, 0.3f, 140 * vary, 45, 0.6f, 0.07f);
            w.hiss(0, 0.12f, 0.3f, 0.12f, 0.03f, noise);
            w.hiss(0.01f, 0.08f, 0.12f, 0.6f, 0.015f, noise);  // cardboard
            break;
        case SfxKind::DoorOpen:
            // A creak: a buzzy low tone whose pitch wanders, then the latch.
            for (size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / rate;
                float f = 110 + 35 * std::sin(t * 9) + 20 * std::sin(t * 23);
                // Half a sine over 0.6 s; min then holds it near zero for the last 0.1 s of the
                // clip.
                float env = std::sin(std::numbers::pi_v<float> * std::min(t / 0.6f, 1.f));
                float saw = std::fmod(t * f, 1.f) * 2 - 1;
                out[i] += 0.12f * env * saw;
            }
            w.hiss(0, 0.03f, 0.3f, 0.9f, 0.008f, noise);
            break;
        case SfxKind::DoorClose:
            w.sweep(0, 0.35f, 110, 50, 0.5f, 0.08f);
            w.hiss(0, 0.1f, 0.3f, 0.3f, 0.03f, noise);
            w.hiss(0.09f, 0.03f, 0.35f, 0.95f, 0.006f, noise);  // the latch clicks home
            break;
        case SfxKind::DoorLocked:
            for (float at : {0.f, 0.09f, 0.17f}) {
                w.hiss(at, 0.03f, 0.45f, 0.9f, 0.008f, noise);
                w.ring(at, 1400, 0.08f, 0.01f, 0.03f);
            }
            break;
        case SfxKind::Click:
            w.hiss(0, 0.01f, 0.35f, 0.95f, 0.003f, noise);
            w.ring(0, 1800 * vary, 0.2f, 0.012f, 0.05f);
            break;
        case SfxKind::Footstep:
            w.sweep(0, 0.1f, 90 * vary, 55, 0.35f, 0.025f);
            w.hiss(0, 0.08f, 0.25f, 0.25f * vary, 0.02f, noise);
            break;
        case SfxKind::Typing: {
            // Keys struck at uneven intervals; the last one leaves room for the loop to start again.
            float t = 0.02f;
            // Gaps run from 0.07 to about 0.12 s, so 5 to 8 keys fit. The last starts before 0.55
            // and lasts 0.02, which leaves about 0.03 s of quiet. hiss draws from the same noise,
            // so the rhythm depends on the sample rate too.
            while (t < 0.55f) {
                w.hiss(t, 0.02f, 0.3f, 0.9f, 0.004f, noise);
                w.ring(t, 2600 + 400 * noise.next(), 0.05f, 0.006f, 0.02f);
                t += 0.07f + 0.05f * std::abs(noise.next());
            }
            break;
        }
        case SfxKind::Beep:
            for (size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / rate;
                // Takes the least of full level, a 4 ms rise and a 10 ms fall that ends at 0.14 s;
                // at 0.135 s that is 0.5. The sign of the sine then makes a square wave.
                float env = std::min({1.f, t / 0.004f, (0.14f - t) / 0.01f});
                out[i] += 0.2f * std::max(env, 0.f) * (std::sin(kTwoPi * 1900 * t) > 0 ? 1.f : -1.f);
            }
            break;
        case SfxKind::Chime:
            // noteHz(15) is about 1047 Hz; 0.12 s later come the note four semitones higher and
            // that note's octave.
            w.ring(0, noteHz(15) * vary, 0.25f, 0.3f, 0.85f);
            w.ring(0.12f, noteHz(19) * vary, 0.22f, 0.35f, 0.75f);
            w.ring(0.12f, noteHz(31) * vary, 0.05f, 0.2f, 0.5f);
            break;
        case SfxKind::Refusal:
            for (size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / rate;
                float f = 220 - 90 * t / 0.35f;
                // Shaped as in Beep, with a 5 ms rise and a 30 ms fall that ends at 0.35 s.
                float env = std::min({1.f, t / 0.005f, (0.35f - t) / 0.03f});
                out[i] += 0.15f * std::max(env, 0.f) * (std::fmod(t * f, 1.f) < 0.5f ? 1.f : -1.f);
            }
            break;
        case SfxKind::Swish:
            for (size_t i = 0, n = out.size(); i < n; ++i) {
                // x runs from 0 to 1 over the clip, so the half sine opens and closes it, while
                // the last factor grows from 0.4 to 1 and puts the weight late.
                float x = static_cast<float>(i) / static_cast<float>(n);
                out[i] += 0.3f * std::sin(std::numbers::pi_v<float> * x) * noise.next() * (0.4f + 0.6f * x);
            }
            break;
        case SfxKind::Rise:
            w.sweep(0, 0.28f, 300, 900, 0.3f, 0.12f);
            break;
        case SfxKind::Music:
            music(w);
            break;
    }
    // Every clip ends at silence: a short fade out, whatever the recipe left there.
    size_t fade = std::min(out.size(), static_cast<size_t>(0.004f * rate) + 1);
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    // Overlapping layers can add up past full scale.
    for (float& v : out) v = std::clamp(v, -1.f, 1.f);
    return out;
}

}  // namespace client
