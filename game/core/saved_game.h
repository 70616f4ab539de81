#pragma once
// Starting over: everything a saved game is made of goes, so the next shop scene starts a new game.
#include "engine/core/world.h"

namespace game {

/// Erases the whole saved-state store and the pending-orders file (paid orders of the old game must
/// not arrive free in the new one), and sets the live secondary wallet back to its starting value.
void eraseSavedGame(engine::World& world);

}  // namespace game
