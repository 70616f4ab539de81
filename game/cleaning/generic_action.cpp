/*
 * Cleans a footprint in a routine with two waits. The wiping look is switched on, held and
 * switched off, and only then does the result reach the dirt bar and the objective. The running
 * flag is set before the routine starts and is not cleared, since the routine ends by destroying
 * the object.
 */
#include "game/cleaning/generic_action.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "game/cleaning/cleaning_links.h"
#include "game/cleaning/place_dirt_after_sometime.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"

namespace game {

void GenericAction::cleanFootPrint() {
    if (cleaning_) return;
    cleaning_ = true;
    startRoutine("cleaning", cleaning());
}

void GenericAction::wiping(bool on) {
    GameManager* gm = GameManager::instance.get();
    if (engine::Object* o = CleanObj.get()) {
        if (auto* anim = o->get<engine::Animator>()) {
            if (on) anim->play("Clean", 0.f);
            anim->speed = on ? 1.f : 0.f;
        }
        // These go off with the wipe and are not restored when it ends, as the footprint is about
        // to go.
        if (on) {
            if (auto* outline = o->getInChildren<engine::Outline>(true)) outline->setEnabled(false);
            if (auto* box = o->get<engine::BoxCollider>()) box->setEnabled(false);
        }
        if (engine::Object* first = o->child(0)) first->setActive(on);
    }
    if (gm) {
        setActive(gm->PlayerInterActBtn, !on);
        setActive(gm->itemHolderCam, !on);
    }
}

engine::Routine GenericAction::cleaning() {
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->clip.empty()) playGeneric(gm->clip[0]);
    wiping(true);
    co_await engine::Wait{kWipeSeconds};
    wiping(false);
    co_await engine::Wait{kAfterSeconds};
    PlaceDirtAfterSometime* spawner = messSpawner(world());
    if (spawner) spawner->ReduceProgressBar();
    if (world().service<engine::Store>().getInt(keys::Level) == 1) {
        // The manager is fetched again because the pointer taken at the start may no longer hold
        // after the waits.
        if ((gm = GameManager::instance.get())) ++gm->FootCleanNum;
        if (spawner && spawner->FootprintCleaned()) completeObjective(world(), kFootprintObjective);
    }
    // This comes last because the steps above still use this component.
    world().destroy(object());
}

}  // namespace game
