/*
 * Uploads the meshes of the basic shapes once and works out how to draw a shape of a given size
 * with them. place() picks a shared mesh and puts the whole size into the model matrix; capsules
 * are the exception, with a mesh made and cached for each proportion as it is first asked for. The
 * mesh pointer it returns points into this object and must not outlive it.
 */
#include "app/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace client {

using engine::ShapeKind;
using engine::Vec3;

GpuMesh upload(const Mesh& mesh) {
    GpuMesh g{makeVertexArray(), makeBuffer(), makeBuffer(), static_cast<GLsizei>(mesh.indices.size())};
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound before the index buffer is and
    // unbound before another one is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glBindVertexArray(0);
    return g;
}

void drawMesh(const GpuMesh& mesh) {
    glBindVertexArray(mesh.vao.get());
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

ShapeMeshes::ShapeMeshes()
    : box_(upload(makeBox())),
      sphere_(upload(makeSphere())),
      cylinder_(upload(makeCylinder())),
      plane_(upload(makePlane())) {}

const GpuMesh& ShapeMeshes::capsule(float heightInDiameters) {
    // Rounding to tenths lets near-equal capsules share a mesh and bounds the cache to 191
    // entries, keys 10 to 200. Map nodes don't move, so pointers handed out earlier survive later
    // insertions.
    int tenths = static_cast<int>(std::lround(std::clamp(heightInDiameters, 1.f, 20.f) * 10));
    auto it = capsules_.find(tenths);
    if (it == capsules_.end())
        it = capsules_.emplace(tenths, upload(makeCapsule(static_cast<float>(tenths) / 10))).first;
    return it->second;
}

Placed ShapeMeshes::place(ShapeKind kind, Vec3 position, engine::Quat rotation, Vec3 size) {
    Placed p;
    Vec3 scale = size;
    switch (kind) {
        case ShapeKind::Box:
            p.mesh = &box_;
            break;
        case ShapeKind::Sphere:
            p.mesh = &sphere_;
            break;
        case ShapeKind::Cylinder:
            p.mesh = &cylinder_;
            break;
        case ShapeKind::Plane:
            p.mesh = &plane_;
            // A plane has no thickness, so its y size is ignored and a zero there doesn't count as
            // empty below.
            scale.y = 1;
            p.twoSided = true;
            break;
        case ShapeKind::Capsule: {
            // Round caps stay round: the mesh is made for the height-to-width ratio, scaled evenly.
            float across = std::max(size.x, size.z);
            if (across <= 0) return {};
            float ratio = std::clamp(size.y / across, 1.f, 20.f);
            p.mesh = &capsule(ratio);
            // Dividing by the rounded ratio makes up for the rounding: 1.234 high and 1 across
            // takes the 1.2 mesh, stretched by about 1.028.
            scale.y = size.y / (static_cast<float>(std::lround(ratio * 10)) / 10.f);
            break;
        }
    }
    // A zero scale would flatten the shape and leave its normals without a valid transform.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return {};
    p.model = modelOf(position, rotation, scale);
    p.normal = normalMatrixOf(rotation, scale);
    return p;
}

}  // namespace client
