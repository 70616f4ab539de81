#include "app/mesh.h"

#include <algorithm>
#include <numbers>

namespace client {
namespace {

using engine::Vec3;

/// A point of a profile revolved about y: distance from the axis, height, and the normal's
/// (outward, up) components.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

/// Revolves consecutive profile points (top to bottom) about the y axis. Rings of radius 0 make
/// poles; their degenerate triangles are left out.
void revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int slices) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    auto columns = static_cast<uint32_t>(slices + 1);
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= slices; ++j) {
            float t = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(slices);
            float c = std::cos(t), s = std::sin(t);
            m.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                                  Vec3{p.normalOut * c, p.normalUp, p.normalOut * s}.normalized()});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        auto row = base + static_cast<uint32_t>(i) * columns;
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            uint32_t a = row + j, b = row + j + 1, c = row + columns + j, d = row + columns + j + 1;
            if (profile[i].radius > 0) m.indices.insert(m.indices.end(), {a, b, c});
            if (profile[i + 1].radius > 0) m.indices.insert(m.indices.end(), {b, d, c});
        }
    }
}

/// Quarter circle of a hemisphere of radius 0.5 centred at height `centre`, from its pole to its
/// equator (top) or from its equator to its pole (bottom).
void addCap(std::vector<ProfilePoint>& out, float centre, bool top, int stacks) {
    for (int i = 0; i <= stacks; ++i) {
        float t = static_cast<float>(top ? i : stacks - i) / static_cast<float>(stacks);
        float polar = t * std::numbers::pi_v<float> / 2;  // 0 at the pole
        float outward = std::sin(polar), up = std::cos(polar) * (top ? 1.f : -1.f);
        out.push_back({0.5f * outward, centre + 0.5f * up, outward, up});
    }
}

void addQuad(Mesh& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 corner : {centre - u - v, centre + u - v, centre + u + v, centre - u + v})
        m.vertices.push_back({corner, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh makeBox() {
    Mesh m;
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    // Each face's (u, v) is chosen so that cross(u, v) is its outward normal.
    addQuad(m, x, y, z, {1, 0, 0});
    addQuad(m, -x, z, y, {-1, 0, 0});
    addQuad(m, y, z, x, {0, 1, 0});
    addQuad(m, -y, x, z, {0, -1, 0});
    addQuad(m, z, x, y, {0, 0, 1});
    addQuad(m, -z, y, x, {0, 0, -1});
    return m;
}

Mesh makeSphere(int slices, int stacks) { return makeCapsule(1, slices, std::max(1, stacks / 2)); }

Mesh makeCylinder(int slices) {
    Mesh m;
    revolve(m, {{0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}}, slices);
    revolve(m, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, slices);
    revolve(m, {{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, slices);
    return m;
}

Mesh makeCapsule(float height, int slices, int capStacks) {
    float half = std::max(height, 1.f) / 2 - 0.5f;  // centre of each hemisphere
    std::vector<ProfilePoint> profile;
    addCap(profile, half, true, capStacks);
    // The equator rings of both caps join with one band of smooth side between them.
    addCap(profile, -half, false, capStacks);
    // A sphere has no side: the two equators coincide and would make a band of empty triangles.
    if (half <= 0) profile.erase(profile.begin() + capStacks + 1);
    Mesh m;
    revolve(m, profile, slices);
    return m;
}

Mesh makePlane() {
    Mesh m;
    addQuad(m, {}, {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 1, 0});
    return m;
}

}  // namespace client
