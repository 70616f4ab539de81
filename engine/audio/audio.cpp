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
    auto& audio = world().service<Audio>();
    if (loop && !id_) id_ = audio.newSourceId();
    if (!mute) audio.record({clip.name, volume, false, loop, loop ? id_ : 0});
    sounding_ = loop && !mute;
    if (loop) audio.setLoopSounding(id_, sounding_);
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
    syncLoop();
}

void AudioSource::pause() {
    playing_ = false;
    syncLoop();
}

void AudioSource::syncLoop() {
    bool sounding = playing_ && loop && !mute && clip;
    if (sounding == sounding_) return;
    Audio* audio = world().findService<Audio>();
    if (!audio) return;
    if (!id_) id_ = audio->newSourceId();
    // A loop unmuted while it plays is heard again from the start.
    if (sounding) audio->record({clip.name, volume, false, true, id_});
    audio->setLoopSounding(id_, sounding);
    sounding_ = sounding;
}

void AudioSource::playOneShot(const SoundClip& c, float volumeScale) {
    if (!c || mute) return;
    world().service<Audio>().record({c.name, volume * volumeScale, true, false});
}

bool AudioSource::isPlaying() const { return playing_; }

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    playing_ = false;
    syncLoop();
}

void AudioSource::update() {
    syncLoop();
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

void Audio::setLoopSounding(uint64_t source, bool sounding) {
    if (sounding)
        loops_.insert(source);
    else
        loops_.erase(source);
}

std::vector<PlayedSound> Audio::take() { return std::exchange(pending_, {}); }

}  // namespace engine
