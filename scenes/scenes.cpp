#include "scenes/scenes.h"

#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui_screens.h"

namespace scenes {

void registerAll(engine::World& world) {
    world.registerScene(pet_shop::kSceneName, pet_shop::build);
    world.registerScene(ui_screens::kSceneName, ui_screens::build);
}

}  // namespace scenes
