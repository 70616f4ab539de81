#include "engine/audio/audio.h"

#include <cmath>
#include <utility>

#include "engine/core/world.h"

namespace engine {

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0;
    if (!mute) world().service<Audio>().record({clip.name, volume, false, loop});
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::pause() { playing_ = false; }

void AudioSource::playOneShot(const SoundClip& c, float volumeScale) {
    if (!c || mute) return;
    world().service<Audio>().record({c.name, volume * volumeScale, true, false});
}

bool AudioSource::isPlaying() const { return playing_; }

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
    if (!playing_ || world().service<Audio>().paused) return;
    // Sound plays in real time: a paused game (time scale 0) does not hold it.
    time_ += world().time().unscaledDeltaTime;
    if (time_ < clip.length) return;
    if (loop && clip.length > 0) {
        time_ = std::fmod(time_, clip.length);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

void Audio::record(PlayedSound s) {
    // Headless nobody drains the pending list; keep only the latest sounds.
    if (pending_.size() >= 256) pending_.erase(pending_.begin());
    pending_.push_back(s);
    history_.push_back(std::move(s));
    // Keep the history bounded in a long headless run.
    if (history_.size() > 4096) history_.erase(history_.begin(), history_.begin() + 2048);
}

std::vector<PlayedSound> Audio::take() { return std::exchange(pending_, {}); }

}  // namespace engine
