/*
 * Moves an object along a world-space polyline, either at a speed or over a set time. Both
 * components turn their progress into a distance along the path and pass it to placeOnPath. A
 * follower works on a copy of the route, so moving the route's object later has no effect until
 * follow runs again.
 */
#include "engine/animation/path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {

void placeOnPath(Object& o, const Polyline& path, float distance, bool orient, float facing) {
    o.setPosition(path.pointAt(distance));
    if (!orient) return;
    Vec3 dir = path.directionAt(distance) * facing;
    // A path without length has no direction; the object then keeps its rotation.
    if (dir.sqrLength() > 1e-12f) o.setRotation(Quat::lookRotation(dir));
}

}  // namespace

Polyline Route::worldPath() const {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (Vec3 p : points) world.push_back(object().transformPoint(p));
    return Polyline(std::move(world), closed);
}

// ---- follower ------------------------------------------------------------------------------

void PathFollower::follow(const Route& route, float newSpeed, float fraction) {
    path = route.worldPath();
    speed = newSpeed;
    startFraction = fraction;
    restart();
}

void PathFollower::restart() {
    distance_ = clamp01(startFraction) * path.length();
    finished_ = false;
    // With an empty path this stays false, so animate restarts once a path has been assigned.
    begun_ = !path.empty();
    if (begun_) place();
}

void PathFollower::place() { placeOnPath(object(), path, distance_, orient, 1); }

void PathFollower::animate(float dt) {
    if (path.empty() || finished_) return;
    if (!begun_) restart();
    float length = path.length();
    distance_ += std::max(0.f, speed) * dt;
    if (end == End::Loop) {
        // On a length of 10, 23 becomes 3; a zero length would make fmod return NaN.
        if (length > 0 && distance_ >= length) distance_ = std::fmod(distance_, length);
    } else if (distance_ >= length) {
        distance_ = length;
        place();
        // Set before the event, so a restart from a listener is not undone.
        finished_ = true;
        finished.invoke();
        return;
    }
    place();
}

// ---- path animation ------------------------------------------------------------------------

void PathAnimation::onEnable() {
    if (playOnAwake) play();
}

void PathAnimation::play() {
    if (!finished_) playing_ = true;
}

void PathAnimation::pause() { playing_ = false; }

void PathAnimation::restart() {
    elapsed_ = 0;
    pass_ = 0;
    finished_ = false;
    playing_ = true;
    place(0, false);
}

void PathAnimation::place(float t, bool backwards) {
    // The way back mirrors time before easing: t = 0.25 evaluates the ease at 0.75.
    float fraction = evaluate(ease, backwards ? 1 - t : t);
    placeOnPath(object(), path, fraction * path.length(), orient, backwards ? -1.f : 1.f);
}

void PathAnimation::animate(float dt) {
    if (!playing_ || path.empty()) return;
    elapsed_ += dt;
    // A duration of zero or less ends at once in every loop mode, which also protects the
    // divisions below.
    if (duration <= 0 || (loop == Loop::Once && elapsed_ >= duration)) {
        elapsed_ = std::max(0.f, duration);
        place(1, false);
        playing_ = false;
        finished_ = true;
        finished.invoke();
        return;
    }
    if (elapsed_ >= duration) {
        // With duration 2 and elapsed 5, two passes are counted and 1 second remains, so Yoyo
        // keeps its direction after a long frame.
        float passes = std::floor(elapsed_ / duration);
        pass_ += static_cast<int>(passes);
        elapsed_ -= passes * duration;
    }
    place(elapsed_ / duration, loop == Loop::Yoyo && pass_ % 2 == 1);
}

}  // namespace engine
