#include "engine/nav/nav_geometry.h"

namespace engine {

void NavGeometry::addBox(Vec3 center, Vec3 halfExtents, Quat rotation) {
    const int base = static_cast<int>(vertices.size());
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                   (i & 4) ? halfExtents.z : -halfExtents.z};
        vertices.push_back(center + rotation * local);
    }
    // Two triangles per face, each wound so cross(b - a, c - a) points out of the box.
    static constexpr int kFaces[12][3] = {
        {2, 6, 3}, {3, 6, 7},  // +y
        {0, 1, 4}, {1, 5, 4},  // -y
        {1, 3, 5}, {3, 7, 5},  // +x
        {0, 4, 2}, {2, 4, 6},  // -x
        {4, 5, 6}, {5, 7, 6},  // +z
        {0, 2, 1}, {1, 2, 3},  // -z
    };
    for (const auto& f : kFaces)
        for (int k : f) triangles.push_back(base + k);
}

void NavGeometry::addBoxMinMax(Vec3 min, Vec3 max) { addBox((min + max) * 0.5f, (max - min) * 0.5f); }

void NavGeometry::addFloor(float minX, float minZ, float maxX, float maxZ, float y) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({minX, y, minZ});
    vertices.push_back({maxX, y, minZ});
    vertices.push_back({minX, y, maxZ});
    vertices.push_back({maxX, y, maxZ});
    for (int k : {0, 2, 1, 1, 2, 3}) triangles.push_back(base + k);
}

void NavGeometry::append(const NavGeometry& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.triangles) triangles.push_back(base + i);
}

}  // namespace engine
