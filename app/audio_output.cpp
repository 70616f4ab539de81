/*
 * Feeds one mixer into an SDL device that SDL drives from its own thread: fill runs there and asks
 * synth_ for the next samples, while the other methods run on the caller's thread. Whatever
 * changes the voices or the master volume holds the device lock, so a mix sees no half-made
 * change. With device_ at 0 the calls that would reach SDL return at once.
 */
#include "app/audio_output.h"

namespace client {

AudioOutput::AudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioOutput::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error_ = SDL_GetError();
        // device_ stays 0 and the destructor then returns early, so the subsystem is released
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (!device_) return;
    // Closing ends the callbacks before synth_ is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::fill(void* self, Uint8* stream, int bytes) {
    // With one channel a frame is one float: 2048 bytes are 512 frames.
    static_cast<AudioOutput*>(self)->synth_.mix(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
}

void AudioOutput::play(std::string_view clip, float volume, uint64_t loop) {
    if (!device_) return;
    synth_.prepare(clip);  // a clip's first synthesis takes a moment: not while the device waits
    SDL_LockAudioDevice(device_);
    synth_.play(clip, volume, loop);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::keepLoops(const std::set<uint64_t>& sounding) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    synth_.keepLoops(sounding);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::setMasterVolume(float volume) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    synth_.setMasterVolume(volume);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::setPaused(bool paused) {
    if (!device_ || paused == paused_) return;
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace client
