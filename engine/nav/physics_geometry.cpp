#include "engine/nav/physics_geometry.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void collectPhysicsGeometry(World& world, NavGeometry& out) {
    // A scene without colliders never made a physics world; do not make one for it.
    PhysicsWorld* physics = world.findService<PhysicsWorld>();
    if (!physics) return;
    StaticGeometry g = physics->staticGeometry();
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), g.vertices.begin(), g.vertices.end());
    out.triangles.reserve(out.triangles.size() + g.indices.size());
    // Same winding on both sides: cross(b - a, c - a) points out of the solid.
    for (uint32_t i : g.indices)
        out.triangles.push_back(i > static_cast<uint32_t>(std::numeric_limits<int>::max() - base)
                                    ? -1  // the bake reports it as out of range
                                    : base + static_cast<int>(i));
}

}  // namespace engine
