#pragma once
// The sound device: plays the synthesised sounds through SDL audio. Without a device (no
// sound server, a test run) it stays silent and says so once.
#include <SDL.h>

#include <string>
#include <string_view>

#include "app/audio_synth.h"

namespace client {

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool ok() const { return device_ != 0; }
    /// Why there is no device.
    const std::string& error() const { return error_; }
    /// Starts a clip; `loop` is the source id of a looping clip (0 for the others).
    void play(std::string_view clip, float volume, uint64_t loop = 0);
    /// Stops the loops of every source not in `sounding`.
    void keepLoops(const std::set<uint64_t>& sounding);
    void setMasterVolume(float volume);
    void setPaused(bool paused);

private:
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    Synth synth_{48000};
    std::string error_;
    bool paused_ = false;
};

}  // namespace client
