#pragma once
// The client's mixer: each clip is synthesised once from its name (app/sfx.h) and played by voices,
// mixed into mono float samples. Looping clips repeat until the game stops their source.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace client {

/// The fallback sound of a clip no recipe claims: a tone of its own from a hash of the name.
struct Tone {
    float frequency;  ///< Hz, 220..880 in semitone steps
    float seconds;    ///< 0.12..0.24
};

Tone toneFor(std::string_view clip);

class Synth {
public:
    explicit Synth(int sampleRate, size_t maxVoices = 16) : sampleRate_(sampleRate), maxVoices_(maxVoices) {}

    /// Synthesises the clip now if it is new (a caller holding the sound device's lock does it first).
    void prepare(std::string_view clip);
    /// Starts the clip at `volume` (0..1; the source's volume times its one-shot scale). A `loop`
    /// (the source's id, not 0) repeats until keepLoops leaves it out; starting it again restarts it.
    /// When every voice is busy the oldest one-shot makes way.
    void play(std::string_view clip, float volume, uint64_t loop = 0);
    /// Stops every looping voice whose source is not in `sounding`.
    void keepLoops(const std::set<uint64_t>& sounding);
    /// The listener's volume, applied while mixing (so it also turns down what already plays).
    void setMasterVolume(float volume);
    /// Overwrites `out` with the next `frames` samples of everything playing.
    void mix(float* out, int frames);
    size_t playing() const { return voices_.size(); }
    /// The samples a clip plays (synthesised on first use).
    const std::vector<float>& samples(std::string_view clip);

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        float gain;
        size_t position;  // samples played
        uint64_t loop;    // 0: plays once
    };
    int sampleRate_;
    size_t maxVoices_;
    float master_ = 1;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> bank_;
};

}  // namespace client
