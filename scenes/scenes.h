#pragma once
// Every scene of the game, registered by name with its builder.
#include "engine/core/world.h"

namespace scenes {

/// The scene the game starts in: the splash, which loads the shop.
inline constexpr const char* kStartScene = "Splash";
/// The shop, where the headless runner and the tests start by default.
inline constexpr const char* kFirstScene = "PetShop";

/// Registers every scene builder with the world.
void registerAll(engine::World& world);

}  // namespace scenes
