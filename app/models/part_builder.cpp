#include "app/models/part_builder.h"

#include <algorithm>

#include "app/mesh.h"

namespace client::models {

namespace {

// Low-poly versions of the shape meshes: a handful of facets reads as "made of solids" and keeps
// the vertex count small on software rendering.
const Mesh& boxMesh() {
    static const Mesh m = makeBox();
    return m;
}
const Mesh& ballMesh() {
    static const Mesh m = makeSphere(10, 6);
    return m;
}
const Mesh& cylinderMesh() {
    static const Mesh m = makeCylinder(10);
    return m;
}

/// A cone of base diameter 1 at y = 0 up to its point at y = 1.
Mesh makeCone(int slices) {
    Mesh m;
    const float slope = 0.5f;  // base radius over height
    for (int j = 0; j < slices; ++j) {
        float a0 = 6.2831853f * static_cast<float>(j) / static_cast<float>(slices);
        float a1 = 6.2831853f * static_cast<float>(j + 1) / static_cast<float>(slices);
        float am = (a0 + a1) / 2;
        Vec3 n = Vec3{std::cos(am), slope, std::sin(am)}.normalized();
        auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, n});
        m.vertices.push_back({{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, n});
        m.vertices.push_back({{0, 1, 0}, n});
        // Wound as the cylinder's side and bottom cap are (see the revolve in app/mesh.cpp).
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
        auto cap = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, 0, 0}, {0, -1, 0}});
        m.vertices.push_back({{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, {0, -1, 0}});
        m.vertices.push_back({{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, {0, -1, 0}});
        m.indices.insert(m.indices.end(), {cap, cap + 1, cap + 2});
    }
    return m;
}
const Mesh& coneMesh() {
    static const Mesh m = makeCone(10);
    return m;
}

}  // namespace

struct RawMesh {
    const Mesh& mesh;
};

void PartBuilder::add(const RawMesh& raw, Vec3 centre, Vec3 size, Vec3 colour, Quat rotation) {
    auto base = static_cast<uint32_t>(part_.vertices.size());
    for (const Vertex& v : raw.mesh.vertices) {
        Vec3 p =
            centre + rotation * Vec3{v.position.x * size.x, v.position.y * size.y, v.position.z * size.z};
        // Normals scale by the inverse of the size so they stay at right angles to stretched faces.
        Vec3 n = rotation * Vec3{v.normal.x / std::max(size.x, 1e-4f), v.normal.y / std::max(size.y, 1e-4f),
                                 v.normal.z / std::max(size.z, 1e-4f)}
                                .normalized();
        part_.vertices.push_back({p, n, colour});
    }
    for (uint32_t i : raw.mesh.indices) part_.indices.push_back(base + i);
}

PartBuilder& PartBuilder::box(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation) {
    add({boxMesh()}, centre, size, colour, rotation);
    return *this;
}

PartBuilder& PartBuilder::ball(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation) {
    add({ballMesh()}, centre, size, colour, rotation);
    return *this;
}

PartBuilder& PartBuilder::cylinder(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation) {
    add({cylinderMesh()}, centre, size, colour, rotation);
    return *this;
}

PartBuilder& PartBuilder::capsule(Vec3 centre, float width, float length, Vec3 colour, Quat rotation) {
    // A ball stretched to the length would flatten its ends; a cylinder with two balls keeps them round.
    float body = std::max(length - width, 0.f);
    Vec3 axis = rotation * Vec3{0, body / 2, 0};
    if (body > 0) cylinder(centre, {width, body, width}, colour, rotation);
    ball(centre + axis, {width, width, width}, colour, rotation);
    ball(centre - axis, {width, width, width}, colour, rotation);
    return *this;
}

PartBuilder& PartBuilder::cone(Vec3 centre, float diameter, float height, Vec3 colour, Quat rotation) {
    add({coneMesh()}, centre, {diameter, height, diameter}, colour, rotation);
    return *this;
}

ModelPart PartBuilder::part(Vec3 pivot, Motion motion, float side, bool tinted) {
    ModelPart out = std::move(part_);
    part_ = {};
    out.pivot = pivot;
    out.motion = motion;
    out.side = side;
    out.tinted = tinted;
    return out;
}

void addPart(Model& model, ModelPart part) {
    for (const ModelVertex& v : part.vertices) {
        if (model.parts.empty() && &v == &part.vertices.front())
            model.boundsMin = model.boundsMax = v.position;
        model.boundsMin = {std::min(model.boundsMin.x, v.position.x),
                           std::min(model.boundsMin.y, v.position.y),
                           std::min(model.boundsMin.z, v.position.z)};
        model.boundsMax = {std::max(model.boundsMax.x, v.position.x),
                           std::max(model.boundsMax.y, v.position.y),
                           std::max(model.boundsMax.z, v.position.z)};
    }
    model.parts.push_back(std::move(part));
}

}  // namespace client::models
