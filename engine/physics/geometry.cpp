// Static scenery as triangles, for baking navigation.
#include <cmath>

#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

// Writes shapes given in the object's local space into out as world-space triangles. Quads do not
// share vertices, so a box adds 24 vertices and 36 indices.
struct Emitter {
    StaticGeometry& out;
    const Object& o;
    bool mirrored;  // a negative scale turns faces inside out

    uint32_t vertex(Vec3 local) {
        out.vertices.push_back(o.transformPoint(local));
        return static_cast<uint32_t>(out.vertices.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        // Mirroring reverses a triangle's winding, so swapping two corners turns its normal
        // outward again.
        if (mirrored) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // The quad c - u - v, c + u - v, c + u + v, c - u + v faces cross(u, v).
    void quad(Vec3 c, Vec3 u, Vec3 v) {
        uint32_t p0 = vertex(c - u - v), p1 = vertex(c + u - v), p2 = vertex(c + u + v),
                 p3 = vertex(c - u + v);
        // Both triangles share the diagonal p0 to p2 and wind the same way: cross(p1 - p0, p2 -
        // p0) is 4 * cross(u, v).
        triangle(p0, p1, p2);
        triangle(p0, p2, p3);
    }
    void box(Vec3 center, Vec3 half) {
        const Vec3 axes[3] = {{half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}};
        for (int i = 0; i < 3; ++i) {
            // Taking the axes in cyclic order makes cross(u, v) point along +n: for i = 1, n is y,
            // u is z and v is x. The opposite face swaps u and v to point along -n.
            Vec3 n = axes[i], u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
            quad(center + n, u, v);
            quad(center - n, v, u);
        }
    }
};

}  // namespace

StaticGeometry Backend::staticGeometry() const {
    StaticGeometry out;
    for (const auto& e : colliders_) {
        // Static scenery only, and only what navigation should see.
        if (e->collider->isTrigger || bodyFor(*e->collider) || !e->collider->bakedIntoNavigation) continue;
        const Collider& c = *e->collider;
        const Object& o = c.object();
        Vec3 s = o.lossyScale();
        // One or three negative axes mirror the shape, while two amount to a rotation: (-1, 1, 1)
        // gives true, (-1, -1, 1) gives false.
        Emitter emit{out, o, s.x * s.y * s.z < 0};
        switch (c.shape()) {
            case ColliderShape::Box:
                emit.box(c.center, static_cast<const BoxCollider&>(c).size * 0.5f);
                break;
            case ColliderShape::Sphere: {
                float r = static_cast<const SphereCollider&>(c).radius;
                emit.box(c.center, {r, r, r});
                break;
            }
            case ColliderShape::Capsule: {
                auto& cap = static_cast<const CapsuleCollider&>(c);
                Vec3 half{cap.radius, cap.radius, cap.radius};
                // The height includes the round ends, so the half length is never less than the
                // radius: radius 0.5 with height 2 gives 1, with height 0.6 gives 0.5.
                float along = std::max(cap.radius, cap.height * 0.5f);
                if (cap.direction == 0)
                    half.x = along;
                else if (cap.direction == 2)
                    half.z = along;
                else
                    half.y = along;
                emit.box(c.center, half);
                break;
            }
            case ColliderShape::Plane: {
                Vec2 size = static_cast<const PlaneCollider&>(c).size;
                // With u along z and v along x the quad faces local +y; size.y is therefore the
                // extent along z.
                emit.quad(c.center, {0, 0, size.y * 0.5f}, {size.x * 0.5f, 0, 0});
                break;
            }
            case ColliderShape::Mesh: {
                auto& m = static_cast<const MeshCollider&>(c);
                const auto& v = m.vertices();
                const auto& idx = m.indices();
                // Mesh indices count from the mesh's own first vertex, so base must be read before
                // its vertices are appended. With 24 vertices already in out, mesh index 2 becomes
                // 26.
                uint32_t base = static_cast<uint32_t>(out.vertices.size());
                for (Vec3 p : v) out.vertices.push_back(o.transformPoint(c.center + p));
                // An incomplete last triple is ignored, and a triangle with an index past the
                // vertex list is skipped. Writing i + 2 < size also copes with an empty list,
                // where size - 2 would wrap around.
                for (size_t i = 0; i + 2 < idx.size(); i += 3)
                    if (idx[i] < v.size() && idx[i + 1] < v.size() && idx[i + 2] < v.size())
                        emit.triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
                break;
            }
        }
    }
    return out;
}

}  // namespace engine::physics_internal
