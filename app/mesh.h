#pragma once
// Generated meshes for the shapes of the presentation model, centred on the origin. Triangles wind so
// that cross(b - a, c - a) points out of the shape along the vertex normals.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace client {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle
};

/// A 1 m cube.
Mesh makeBox();
/// A sphere 1 m across.
Mesh makeSphere(int slices = 24, int stacks = 16);
/// A cylinder 1 m across and 1 m tall along y, with flat caps.
Mesh makeCylinder(int slices = 24);
/// A capsule 1 m across and `height` metres tall along y (at least 1: a sphere).
Mesh makeCapsule(float height, int slices = 24, int capStacks = 8);
/// A 1 m square in x-z facing up (+y).
Mesh makePlane();

}  // namespace client
