#pragma once
// The audio model: named clips and sources. The desktop client synthesises placeholder sounds per
// clip name; headless, sources only keep their state (is-playing ends after the clip's length).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service.h"

namespace engine {

struct SoundClip {
    std::string name;     ///< empty: no clip
    float length = 0.5f;  ///< seconds
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const SoundClip& a, const SoundClip& b) { return a.name == b.name; }
};

inline void inspectValue(Inspector& in, const SoundClip& c) { in.value(std::string_view(c.name)); }

/// One sound that started playing, as the client hears it.
struct PlayedSound {
    std::string clip;
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    uint64_t source = 0;  ///< a looping clip's source (see Audio::loopsPlaying); 0 for the others
};

class AudioSource : public Component {
public:
    SoundClip clip;
    float volume = 1;  ///< 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void play();
    void stop();
    void pause();
    /// Plays a clip over whatever plays, at volume x this source's volume.
    void playOneShot(const SoundClip& clip, float volumeScale = 1);
    bool isPlaying() const;
    /// Seconds into the current clip.
    float time() const { return time_; }

    ENGINE_INSPECT(AudioSource, clip, volume, loop, mute, playing_)

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Keeps the audio service's list of sounding loops true: a playing, unmuted looping source is
    /// on it (and is heard again when unmuted); anything else is off it.
    void syncLoop();

    bool playing_ = false;
    float time_ = 0;
    uint64_t id_ = 0;
    bool sounding_ = false;  // on the service's list of loops
};

/// Master volume and the log of sounds started (what a test or the client listens to).
class Audio : public Service {
public:
    explicit Audio(World&) {}
    float masterVolume = 1;  ///< 0..1, the listener's volume
    bool paused = false;     ///< holds every playing source where it is

    void record(PlayedSound s);
    /// Sounds started since the last take (the client drains this each frame).
    std::vector<PlayedSound> take();
    const std::vector<PlayedSound>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

    /// The sources whose looping clip is sounding now; the client stops the loops of any others.
    const std::set<uint64_t>& loopsPlaying() const { return loops_; }
    uint64_t newSourceId() { return ++lastSource_; }
    void setLoopSounding(uint64_t source, bool sounding);

private:
    std::vector<PlayedSound> pending_;
    std::set<uint64_t> loops_;
    uint64_t lastSource_ = 0;
    std::vector<PlayedSound> history_;
};

}  // namespace engine
