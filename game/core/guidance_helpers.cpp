/*
 * Switches groups of scene objects as components are enabled or disabled, and passes a scene event
 * on to the objective list. The switching goes through setActive, which skips empty handles, so
 * unfilled slots in a group are harmless.
 */
#include "game/core/guidance_helpers.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/objective_manager.h"

namespace game {

namespace {
void activateAll(const std::vector<engine::Handle<engine::Object>>& objects, bool active) {
    for (const auto& o : objects) setActive(o, active);
}
}  // namespace

void GenericActionScript::onEnable() {
    // Deactivation runs first, so an object in both lists ends up active.
    activateAll(objToDisable, false);
    activateAll(objToEnableOnEnable, true);
}

void GenericActionScript::onDisable() {
    if (toEnableObjOnDisable) activateAll(objToEnableOnDisable, true);
    // Runs whatever the flag says, and last, so an object in both lists ends up inactive.
    activateAll(objToDisableOnDisable, false);
}

void GenericActionScript::ToSetEnableObj() { activateAll(objEventBase, true); }

void UpdateObjectiveTrigger::start() {
    // A list that is already assigned wins over the search.
    if (objectiveManager) return;
    if (auto* list = world().findComponent<ObjectiveManager>(true)) objectiveManager = *list;
}

void UpdateObjectiveTrigger::CompleteObjectiveFromExternal() {
    if (ObjectiveManager* list = objectiveManager.get()) {
        list->CompleteObjective(indexOfMessage);
    } else {
        world().log().error("UpdateObjectiveTrigger on '" + object().name() + "' found no objective list");
    }
}

void TutorialManager::Handing2Off() { setActive(hand2, false); }

}  // namespace game
