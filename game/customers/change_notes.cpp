/*
 * Sends a note to a spot by tween with Lerp, and with Back returns it to where it started and
 * destroys it. The spot's parent, the pile, is raised one step while the note lies there.
 */
#include "game/customers/change_notes.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {

void LerpingClass::Lerp(engine::Object& tran) {
    oldPos = object().position();
    auto& tweens = world().service<engine::Tweens>();
    jumbo = tweens.jump(object(), tran.position(), kJumpPower, 1, kJumpSeconds);
    tweens.rotate(object(), tran.rotation(), kJumpSeconds);
    toMoveTo = tran;
    startRoutine("wait", wait());
}

void LerpingClass::Back() {
    // Ends the outward jump, so that it does not pull against the return.
    jumbo.kill();
    world().service<engine::Tweens>().jump(object(), oldPos, kJumpPower, 1, kJumpSeconds);
    startRoutine("Bye", Bye());
}

engine::Routine LerpingClass::wait() {
    co_await engine::Wait{kSettleSeconds};
    raisePile(true);
}

engine::Routine LerpingClass::Bye() {
    co_await engine::Wait{kSettleSeconds};
    raisePile(false);
    world().destroy(object());
}

void LerpingClass::raisePile(bool up) {
    // The flag makes each raise matched by one lowering: after Bye has lowered the pile, the call
    // from onDestroy does nothing, while a note destroyed early still lowers it.
    if (raised == up) return;
    engine::Object* spot = toMoveTo.get();
    engine::Object* pile = spot ? spot->parent() : nullptr;
    if (!pile) return;
    raised = up;
    pile->translate({0, up ? kPileStep : -kPileStep, 0});
}

void LerpingClass::onDestroy() { raisePile(false); }

}  // namespace game
