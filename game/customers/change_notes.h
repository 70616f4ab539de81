#pragma once
// A note or coin given as change: it jumps from the tray's start to a spot on one of the piles on the
// counter, and back when the player takes it back. Each note laid raises its pile a little, so the next
// one lands on top.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

class LerpingClass : public engine::Component {
public:
    engine::Vec3 oldPos;                      ///< where it was before it jumped to its spot
    engine::TweenHandle jumbo;                ///< the running jump
    engine::Handle<engine::Object> toMoveTo;  ///< the spot; its parent is the pile

    ENGINE_INSPECT(LerpingClass, oldPos, toMoveTo, raised)
    ENGINE_METHODS(LerpingClass, Lerp, Back)

    /// Jumps to the spot and raises its pile a second later.
    void Lerp(engine::Object& tran);
    /// Jumps back to where it came from, lowers its pile and is destroyed a second later.
    void Back();

    static constexpr float kJumpPower = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kSettleSeconds = 1;   ///< until the pile is raised, or the note is gone
    static constexpr float kPileStep = 0.0012f;  ///< metres a pile grows per note

protected:
    /// A note destroyed while it lies on a raised pile (an approved sale clears the tray) lowers it
    /// again, so the piles never creep up over a day.
    void onDestroy() override;

private:
    engine::Routine wait();
    engine::Routine Bye();
    void raisePile(bool up);
    bool raised = false;
};

}  // namespace game
