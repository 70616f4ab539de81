#pragma once
// Placeholder sounds: each clip name gets a short tone of its own (pitch and length from a hash of the
// name, so a clip always sounds the same), mixed into mono float samples.
#include <string_view>
#include <vector>

namespace client {

struct Tone {
    float frequency;  ///< Hz, 220..880 in semitone steps
    float seconds;    ///< 0.12..0.24
};

Tone toneFor(std::string_view clip);

class Synth {
public:
    explicit Synth(int sampleRate, size_t maxVoices = 16) : sampleRate_(sampleRate), maxVoices_(maxVoices) {}

    /// Starts the clip's tone at `volume` (0..1; the source's volume times its one-shot scale). When
    /// every voice is busy the oldest one makes way.
    void play(std::string_view clip, float volume);
    /// The listener's volume, applied while mixing (so it also turns down what already plays).
    void setMasterVolume(float volume);
    /// Overwrites `out` with the next `frames` samples of everything playing.
    void mix(float* out, int frames);
    size_t playing() const { return voices_.size(); }

private:
    struct Voice {
        float frequency;
        float gain;
        int length;    // samples
        int position;  // samples played
    };
    int sampleRate_;
    size_t maxVoices_;
    float master_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace client
