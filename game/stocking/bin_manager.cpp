/*
 * Publishes the bin through `Instance` and opens the lid whenever the drop point is asked for;
 * closing it takes a separate Animating("Close") call.
 */
#include "game/stocking/bin_manager.h"

#include "engine/core/world.h"

namespace game {

void BinManager::awake() {
    Instance = engine::handleOf(*this);
    anim = object().getInChildren<engine::Animator>(true);
}

engine::Object* BinManager::BinLocation() {
    Animating("Open");
    if (!bin_place_Position)
        world().log().error("the bin '" + object().name() + "' has no bin_place_Position");
    return bin_place_Position.get();
}

void BinManager::Animating(const std::string& state) {
    if (engine::Animator* a = anim.get()) a->play(state);
}

}  // namespace game
