#pragma once
// Counter items that only animation events and editor-bound events drive.
#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace game {

/// A garment handed over on the counter: it appears, is tapped into the bag by its animation and
/// completes the sale.
class CheckOutShirtManager : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;  ///< found on its first frame

    ENGINE_INSPECT(CheckOutShirtManager, anim)
    ENGINE_METHODS(CheckOutShirtManager, ShirtToCounter, EnableColl, Token, Beep, InBag)

    void ShirtToCounter();
    /// Switches its outline and collision box on.
    void EnableColl();
    /// Tapped: outline and collision box off, the state "In" plays.
    void Token();
    void Beep();
    /// In the bag: the customer pays; it shrinks away and hides.
    void InBag();

protected:
    void start() override;

private:
    void switchParts(bool on);
};

/// Hops an object to a point and then home to itself.
class LerpyBoy : public engine::Component {
public:
    engine::Vec3 hoy;                      ///< the hop point
    engine::Handle<engine::Object> shirt;  ///< what is being moved
    bool allowmove = false;                ///< moving home (after the hop point)
    bool hopping = false;

    ENGINE_INSPECT(LerpyBoy, hoy, shirt, allowmove, hopping)
    ENGINE_METHODS(LerpyBoy, Lerp)

    void Lerp(engine::Object& T, engine::Object& hop);

    static constexpr float kSpeed = 15;
    static constexpr float kSnap = 0.1f;

protected:
    void update() override;
};

/// Marks a garment on the counter.
class CounterCloth : public engine::Component {
public:
    ENGINE_TYPE(CounterCloth)
};

}  // namespace game
