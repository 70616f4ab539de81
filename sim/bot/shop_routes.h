#pragma once
// Ways through the shop's floor: the front aisle along the windows, an aisle down each side wall and one
// along the back, around the grid of stand spaces in the middle; the door to the sidewalk; the way out
// from behind the counter.
#include <vector>

#include "engine/core/object.h"

namespace bot {

/// The points (x, z) to walk through from where the feet are to a spot.
std::vector<engine::Vec2> routeTo(engine::Vec3 from, engine::Vec2 to);
/// Where to stand to reach something on the floor: the spot chosen, or in front of the counter when
/// that spot is taken by the counter.
engine::Vec2 standingSpot(engine::Vec3 thing, engine::Vec2 chosen);
/// Where a player stands to reach a rack: in front of it, facing it.
engine::Vec2 frontOf(const engine::Object& rack);

}  // namespace bot
