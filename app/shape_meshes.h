#pragma once
// The GPU meshes of the render model's shapes, and where a shape of a size goes: shared by the flat
// and the full look.
#include <map>

#include "app/mesh.h"
#include "app/shader.h"
#include "app/view.h"
#include "engine/render/shape.h"

namespace client {

struct GpuMesh {
    VertexArray vao;
    Buffer vertices, indices;
    GLsizei count = 0;
};

/// A mesh of positions and normals (attributes 0 and 1).
GpuMesh upload(const Mesh& mesh);

/// A shape ready to draw: its mesh and the matrices that size and place it.
struct Placed {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    Mat3 normal;
    bool twoSided = false;
};

class ShapeMeshes {
public:
    ShapeMeshes();
    /// The mesh for a shape and the model matrix that sizes it; no mesh for an empty size.
    Placed place(engine::ShapeKind kind, engine::Vec3 position, engine::Quat rotation, engine::Vec3 size);

private:
    const GpuMesh& capsule(float heightInDiameters);

    GpuMesh box_, sphere_, cylinder_, plane_;
    std::map<int, GpuMesh> capsules_;  // by height in tenths of the diameter
};

/// Draws the mesh's triangles (its vertex array bound).
void drawMesh(const GpuMesh& mesh);

}  // namespace client
