#pragma once
// The tween service: timed changes of positions, rotations, scales, colours and numbers, advanced
// once per frame after routines (World::service<Tweens>()). Scaled time by default, so a time
// scale of 0 freezes them; a tween on an object ends silently when the object is destroyed, and a
// tween without a target (a number, a colour behind a setter) started by a component (in one of its
// callbacks or routines) ends silently when that component is destroyed: its setter most likely
// writes into it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/tween/tween.h"

namespace engine {

class World;

class Tweens : public Service {
public:
    explicit Tweens(World& world) : world_(world) {}

    /// Ease of new tweens unless set on the handle; OutQuad, as the game's tweens assume.
    Ease defaultEase = Ease::OutQuad;

    /// Moves to a world position along `count` arcs of `power` height above the straight line.
    TweenHandle jump(Object& target, Vec3 to, float power, int count, float duration);
    TweenHandle move(Object& target, Vec3 to, float duration);
    TweenHandle moveLocal(Object& target, Vec3 to, float duration);
    /// Turns to a world rotation the shortest way.
    TweenHandle rotate(Object& target, Quat to, float duration);
    TweenHandle rotate(Object& target, Vec3 eulerDegrees, float duration);
    TweenHandle scale(Object& target, Vec3 to, float duration);
    TweenHandle scale(Object& target, float to, float duration);
    /// A colour field of a component; the tween ends when the component is destroyed.
    TweenHandle color(Component& owner, Color& field, Color to, float duration);
    /// A colour behind a getter and setter (a material property, a light). Ends with the component
    /// that started it; link it to another owner if the setter reaches into one.
    TweenHandle color(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    /// A number handed to a setter; ends with the component that started it.
    TweenHandle number(float from, float to, float duration, std::function<void(float)> set);
    /// Shakes the local position by up to `strength` per axis, `vibrato` moves per second, each
    /// turned away from the last by up to `randomness` degrees; ends exactly where it began.
    TweenHandle shakePosition(Object& target, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle shakePosition(Object& target, float duration, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    /// The same on the local rotation, strength in degrees per axis.
    TweenHandle shakeRotation(Object& target, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

    /// Stops every tween on the object (made on it or linked to it).
    int kill(Object& target, bool complete = false);
    void killAll(bool complete = false);
    /// Tweens waiting or running.
    int activeCount() const;

    void advance(float scaledDt) override;

private:
    using State = detail::TweenState;
    TweenHandle add(std::shared_ptr<State> s);
    std::shared_ptr<State> make(float duration);
    std::shared_ptr<State> makeOn(Object& target, float duration);
    /// A tween without a target, owned by the running component if any.
    std::shared_ptr<State> makeOwned(float duration);
    TweenHandle shake(Object& target, float duration, Vec3 strength, int vibrato, float randomness,
                      bool fadeOut, bool rotation);

    World& world_;
    std::vector<std::shared_ptr<State>> tweens_;
};

}  // namespace engine
