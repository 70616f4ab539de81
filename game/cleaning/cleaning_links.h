#pragma once
// What the cleaning actions reach in the shop: the mess spawner on the game controller's
// GarbagePlaner, the objective list on its ObjectivePanel, and the generic sound.
#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace game {

class PlaceDirtAfterSometime;

/// The spawner on the game controller's GarbagePlaner; null, with an error logged, when there is none.
PlaceDirtAfterSometime* messSpawner(engine::World& world);
/// Completes objective `index` of the objective list on the game controller's ObjectivePanel.
void completeObjective(engine::World& world, int index);
/// Plays the clip through the sound player's generic source (nothing for an empty clip).
void playGeneric(const engine::SoundClip& clip);
/// Lowers the dirt bar by one piece.
void lowerDirtBar(engine::World& world);
/// Counts a cleaned garbage piece, completing the wave's garbage objective on its last piece.
void countGarbageCleaned(engine::World& world);

}  // namespace game
