#pragma once
// Baking: static triangles in, Detour navigation mesh data out (one tile), for one size of agent.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

/// Agent size and voxel resolution of a bake. The defaults suit a person: 0.4 m radius, 2 m tall,
/// steps up to 0.4 m; surfaces more than that above their surroundings (rack tops) stay unreachable.
struct NavBakeSettings {
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlopeDegrees = 45;
    float cellSize = 0.2f;                ///< horizontal voxel size (m)
    float cellHeight = 0.1f;              ///< vertical voxel size (m)
    float maxEdgeLength = 12;             ///< longest polygon edge along the border (m)
    float maxSimplificationError = 1.3f;  ///< contour deviation (cells)
    int minRegionArea = 64;               ///< smaller islands are dropped (cells)
    int mergeRegionArea = 400;            ///< smaller regions merge with neighbours (cells)
};

struct NavBakeResult {
    std::vector<unsigned char> data;  ///< Detour tile data; empty when nothing walkable came out
    std::string error;                ///< why data is empty
    int polygons = 0;
};

/// Runs the whole pipeline. An empty geometry, or one without a walkable surface, gives no data and
/// says why.
NavBakeResult bakeNavMeshData(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace engine
