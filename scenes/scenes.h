#pragma once
// Every scene of the game, registered by name with its builder.
#include "engine/core/world.h"

namespace scenes {

/// The scene a new run of the game starts in.
inline constexpr const char* kFirstScene = "PetShop";

/// Registers every scene builder with the world.
void registerAll(engine::World& world);

}  // namespace scenes
