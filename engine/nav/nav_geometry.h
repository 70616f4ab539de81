#pragma once
// The triangles a navigation mesh is baked from, in world space. A triangle (a, b, c) faces the side of
// cross(b - a, c - a): floors must face up (+y) to be walkable; the helpers below wind every face
// outwards.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  ///< three vertex indices per triangle

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    /// A solid box: centre, half extents along its own axes, rotation.
    void addBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity());
    /// An axis-aligned box from its minimum and maximum corners.
    void addBoxMinMax(Vec3 min, Vec3 max);
    /// A flat, upward-facing rectangle at height y (a floor without thickness).
    void addFloor(float minX, float minZ, float maxX, float maxZ, float y = 0);
    /// Appends another geometry's triangles.
    void append(const NavGeometry& other);
};

}  // namespace engine
