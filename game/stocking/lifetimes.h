#pragma once
// Objects that end themselves: destroyed or switched off some time after they are shown or start,
// and a piece of dirt that vanishes in a puff and counts as cleaned.
#include "engine/core/component.h"

namespace game {

/// A piece of dirt that vanishes 0.7 s after it is shown: a click, the hub's dirt puff where it lay,
/// the set-up's dirt task counted, and it is gone.
class TimeToDie : public engine::Component {
public:
    ENGINE_TYPE(TimeToDie)

    static constexpr float kSeconds = 0.7f;
    static constexpr int kClickSound = 8;

protected:
    void onEnable() override;

private:
    engine::Routine die();
};

/// Destroys its object `timeToDestroy` seconds after it is enabled; `Destroying()` destroys it at once.
class DestroyMe : public engine::Component {
public:
    float timeToDestroy = 0;
    ENGINE_INSPECT(DestroyMe, timeToDestroy)
    ENGINE_METHODS(DestroyMe, Destroying)

    void Destroying();

protected:
    void onEnable() override;
};

/// Destroys its object `timer` seconds after its first frame.
class destroy : public engine::Component {
public:
    float timer = 0;
    ENGINE_INSPECT(destroy, timer)

protected:
    void start() override;
};

/// Destroys its object a second after its first frame.
class Destroying : public engine::Component {
public:
    ENGINE_TYPE(Destroying)
    static constexpr float kSeconds = 1;

protected:
    void start() override;
};

/// Switches its object off `Timer` seconds after it is enabled.
class deactive : public engine::Component {
public:
    float Timer = 2;
    ENGINE_INSPECT(deactive, Timer)

protected:
    void onEnable() override;
};

/// `End()` switches its object off (an animation's last frame calls it).
class disabler : public engine::Component {
public:
    ENGINE_TYPE(disabler)
    ENGINE_METHODS(disabler, End)

    void End() { object().setActive(false); }
};

}  // namespace game
