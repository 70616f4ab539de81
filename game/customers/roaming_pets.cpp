/*
 * Applies each random choice to both the model's animation and the path, so the two stay in step.
 * Without a path the routine is never started.
 */
#include "game/customers/roaming_pets.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace game {

void RoamingPets::start() {
    myPath = engine::Handle<engine::PathAnimation>(get<engine::PathAnimation>());
    if (!myPath) {
        world().log().error("RoamingPets '" + object().name() + "' has no path animation to walk");
        return;
    }
    myPath->play();
    startRoutine("wait", wait());
}

engine::Routine RoamingPets::wait() {
    bool walk = world().random().chance(0.5f);
    engine::Object* model = object().child(0);
    engine::Animator* anim = model ? model->get<engine::Animator>() : nullptr;
    if (anim) anim->crossFade(walk ? "walk" : "idle", kFadeSeconds);
    if (myPath && walk) myPath->play();
    if (myPath && !walk) myPath->pause();
    co_await engine::Wait{kDecideSeconds};
    // Starts the next round under the same name, so one decision follows another without a loop.
    startRoutine("wait", wait());
}

}  // namespace game
