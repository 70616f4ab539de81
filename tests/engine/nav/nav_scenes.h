#pragma once
// Small navigation scenes shared by the tests: a floor, boxes standing on it, and footprint checks.
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"

namespace navtest {

using engine::Vec3;

/// A box standing on the floor (y = 0), turned about y.
struct Obstacle {
    Vec3 center;  ///< on the floor
    Vec3 half;    ///< half size; height is 2 * half.y
    float yawDegrees = 0;

    /// The point lies strictly inside the footprint (shrunk by `margin`).
    bool covers(Vec3 p, float margin = 0.01f) const;
    /// Some part of the segment a-b lies strictly inside the footprint.
    bool crossedBy(Vec3 a, Vec3 b, float margin = 0.01f) const;
};

/// A floor slab with its top at y = 0 over [minX, maxX] x [minZ, maxZ], and the obstacles on it.
engine::NavGeometry floorWith(float minX, float minZ, float maxX, float maxZ,
                              const std::vector<Obstacle>& boxes);

/// An object at `at` with a NavAgent on it.
engine::NavAgent& spawnAgent(engine::World& world, Vec3 at, const char* name = "Walker");

}  // namespace navtest
