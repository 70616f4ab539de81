#pragma once
// The default bake input: the physics world's static scenery.
#include "engine/nav/nav_geometry.h"

namespace engine {

class World;

/// Appends the triangles of every static, enabled, non-trigger collider (floors, walls, racks).
/// Adds nothing when the world has no physics.
void collectPhysicsGeometry(World& world, NavGeometry& out);

}  // namespace engine
