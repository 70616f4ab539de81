/*
 * Binds each scene name to the function that builds that scene; pet_shop::build is registered
 * under two names, so a change to that builder shows in both, and loading a scene by name depends
 * on the strings given here.
 */
#include "scenes/scenes.h"

#include "game/core/scene_names.h"
#include "scenes/battle/battle.h"
#include "scenes/front_end.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes {

void registerAll(engine::World& world) {
    namespace names = game::scene_names;
    world.registerScene(names::Splash, front_end::buildSplash);
    world.registerScene(pet_shop::kSceneName, pet_shop::build);
    world.registerScene(names::UiScreens, front_end::buildUiScreens);
    world.registerScene(names::MainMenu, front_end::buildMainMenu);
    // The second menu plays the shop under its own name.
    world.registerScene(names::GamePlay, pet_shop::build);
    world.registerScene(battle::kStartScene, battle::buildStart);
    world.registerScene(names::spin_GamePlay, battle::build);
}

}  // namespace scenes
