#pragma once
// A timeline player: a named sequence of timed calls over a duration, played on the object it sits
// on. Calls fire once per pass when the playhead reaches them, also when a long frame skips past.
#include <string>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/core/event.h"

namespace engine {

struct TimelineCue {
    float time = 0;     ///< seconds from the start
    std::string label;  ///< for inspection and logs
    Event<> call;
};

class TimelinePlayer : public AnimatedComponent {
public:
    std::string name;
    float duration = 1;  ///< seconds
    bool loop = false;
    bool playOnAwake = false;
    std::vector<TimelineCue> cues;
    Event<> finished;  ///< the playhead reached the end of a non-looping timeline
    Event<> stopped;   ///< playback stopped: at the end, or by stop()

    TimelineCue& addCue(float time, std::string label = {}) {
        cues.push_back({time, std::move(label), {}});
        return cues.back();
    }

    /// Starts from the beginning, or resumes when paused; does nothing while playing.
    void play();
    void pause();
    /// Stops and rewinds to 0.
    void stop();
    bool isPlaying() const { return mode_ == Mode::Playing; }
    /// Seconds into the timeline (the duration once it has finished).
    float time() const { return time_; }
    /// Moves the playhead without firing the cues passed over.
    void setTime(float seconds);

    ENGINE_TYPE(TimelinePlayer)
    void inspect(Inspector& in) override {
        in.fields("name, duration, loop, time", name, duration, loop, time_);
    }

    void onEnable() override;

protected:
    void animate(float dt) override;

private:
    enum class Mode { Stopped, Playing, Paused };
    /// Fires cues in [from, to); false when a cue stopped or restarted the timeline.
    bool fire(float from, float to, bool includeEnd);

    Mode mode_ = Mode::Stopped;
    float time_ = 0;
    unsigned starts_ = 0;
};

}  // namespace engine
