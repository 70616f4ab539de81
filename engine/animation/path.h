#pragma once
// Drawn routes and what moves along them: a PathFollower walks a route at a speed from a start
// fraction; a PathAnimation runs a route in a set time with an ease, and can be paused.
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/polyline.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"

namespace engine {

/// A route placed in the scene: points in the local space of its object.
class Route : public Component {
public:
    std::vector<Vec3> points;
    bool closed = false;

    /// The route in world space, as it stands now.
    Polyline worldPath() const;

    ENGINE_INSPECT(Route, points, closed)
};

class PathFollower : public AnimatedComponent {
public:
    enum class End {
        Stop,  ///< stays at the last point and reports finished
        Loop,  ///< runs on from the start (round a closed route)
    };

    Polyline path;            ///< world space
    float speed = 1;          ///< metres per second
    float startFraction = 0;  ///< where on the route it begins, 0 (start) to 1 (end)
    End end = End::Stop;
    bool orient = true;  ///< turn to face the direction of travel
    Event<> finished;    ///< once, when a Stop route reaches its end

    /// Follows a scene route from a fraction of its length, placing the object there next frame.
    void follow(const Route& route, float speed, float startFraction = 0);
    /// Starts again from startFraction.
    void restart();
    /// Metres from the route's start.
    float distance() const { return distance_; }
    bool isFinished() const { return finished_; }

    ENGINE_TYPE(PathFollower)
    void inspect(Inspector& in) override {
        in.fields("speed, startFraction, orient, distance, finished", speed, startFraction, orient, distance_,
                  finished_);
    }

protected:
    void animate(float dt) override;

private:
    void place();

    float distance_ = 0;
    bool begun_ = false;
    bool finished_ = false;
};

class PathAnimation : public AnimatedComponent {
public:
    enum class Loop { Once, Restart, Yoyo };

    Polyline path;  ///< world space
    float duration = 1;
    Ease ease = Ease::Linear;
    Loop loop = Loop::Once;
    bool orient = true;
    bool playOnAwake = false;
    Event<> finished;  ///< once, when a Once animation reaches its end

    /// Runs (or resumes from where it was paused); a finished animation stays finished.
    void play();
    void pause();
    /// Runs again from the start.
    void restart();
    bool isPlaying() const { return playing_; }
    bool isFinished() const { return finished_; }
    /// Seconds into the current pass.
    float elapsed() const { return elapsed_; }

    ENGINE_TYPE(PathAnimation)
    void inspect(Inspector& in) override {
        in.fields("duration, ease, loop, playing, elapsed", duration, ease, loop, playing_, elapsed_);
    }

    void onEnable() override;

protected:
    void animate(float dt) override;

private:
    void place(float fraction, bool backwards);

    float elapsed_ = 0;
    int pass_ = 0;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace engine
