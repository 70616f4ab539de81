#include "scenes/scenes.h"

namespace scenes {

void registerAll(engine::World& world) {
    // Filled scene by scene; until the shop has content it is an empty room.
    world.registerScene("PetShop", [](engine::World& w) { w.create("Shop"); });
    world.registerScene("UiScreens", [](engine::World& w) { w.create("Menu"); });
}

}  // namespace scenes
