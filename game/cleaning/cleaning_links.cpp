/*
 * Gives the cleaning actions one route to the shop's shared objects. The game manager is looked up
 * through its static instance on each call, so no pointer is held between calls. A missing link on
 * the way to the spawner or the objective list is logged, and the step that needed it is skipped.
 * Counting garbage asks the spawner whether the wave is finished, and that answer alone decides
 * whether the objective is completed.
 */
#include "game/cleaning/cleaning_links.h"

#include "game/cleaning/place_dirt_after_sometime.h"
#include "game/core/game_manager.h"
#include "game/core/objective_manager.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
constexpr int kGarbageObjective = 1;
}

PlaceDirtAfterSometime* messSpawner(engine::World& world) {
    GameManager* gm = GameManager::instance.get();
    engine::Object* planer = gm ? gm->GarbagePlaner.get() : nullptr;
    auto* spawner = planer ? planer->get<PlaceDirtAfterSometime>() : nullptr;
    if (!spawner) world.log().error("no mess spawner on the game controller's GarbagePlaner");
    return spawner;
}

void completeObjective(engine::World& world, int index) {
    GameManager* gm = GameManager::instance.get();
    engine::Object* panel = gm ? gm->ObjectivePanel.get() : nullptr;
    if (auto* list = panel ? panel->get<ObjectiveManager>() : nullptr) {
        list->CompleteObjective(index);
    } else {
        world.log().error("no objective list on the game controller's ObjectivePanel to complete objective " +
                          std::to_string(index));
    }
}

void playGeneric(const engine::SoundClip& clip) {
    if (!clip) return;
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayGenericAudio(clip);
}

void lowerDirtBar(engine::World& world) {
    if (PlaceDirtAfterSometime* spawner = messSpawner(world)) spawner->ReduceProgressBar();
}

void countGarbageCleaned(engine::World& world) {
    GameManager* gm = GameManager::instance.get();
    // The tally rises even when no spawner is found, because it does not depend on the wave.
    if (gm) ++gm->GarbageCleanNum;
    PlaceDirtAfterSometime* spawner = messSpawner(world);
    if (!spawner) return;
    world.log().info("garbage cleaned: " + std::to_string(gm ? gm->GarbageCleanNum : 0));
    // With three pieces left, the first two calls return here and the third goes on to the
    // objective.
    if (!spawner->GarbageCleaned()) return;
    world.log().info("I Here");
    completeObjective(world, kGarbageObjective);
}

}  // namespace game
