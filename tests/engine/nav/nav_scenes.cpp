/*
 * Builds the floor-and-boxes geometry that the navigation tests bake, and tells whether a point or
 * segment enters a box's footprint, using the same centre, size and yaw for both.
 */
#include "nav_scenes.h"

#include <algorithm>
#include <cmath>

namespace navtest {
namespace {

Vec3 toLocal(const Obstacle& o, Vec3 p) {
    return engine::Quat::euler({0, o.yawDegrees, 0}).inverse() * (p - o.center);
}

}  // namespace

bool Obstacle::covers(Vec3 p, float margin) const {
    Vec3 l = toLocal(*this, p);
    return std::fabs(l.x) < half.x - margin && std::fabs(l.z) < half.z - margin;
}

bool Obstacle::crossedBy(Vec3 a, Vec3 b, float margin) const {
    // Clips the segment against the footprint rectangle in the box's own frame.
    Vec3 p = toLocal(*this, a), d = toLocal(*this, b) - p;
    float t0 = 0, t1 = 1;
    auto clip = [&](float start, float delta, float limit) {
        for (float sign : {1.f, -1.f}) {
            // Keep the part where sign * (start + t * delta) < limit.
            float s = sign * start, v = sign * delta;
            // The segment runs parallel to this side: it is wholly inside the limit, or t1 = -1
            // empties the range for good.
            if (std::fabs(v) < 1e-9f) {
                if (s >= limit) t1 = -1;
                continue;
            }
            float t = (limit - s) / v;
            if (v > 0)
                t1 = std::min(t1, t);
            else
                t0 = std::max(t0, t);
        }
    };
    clip(p.x, d.x, half.x - margin);
    clip(p.z, d.z, half.z - margin);
    // From x = -2 to 2 through a half width of 1 with margin 0.01, t runs from 0.2525 to 0.7475:
    // crossed. Merely touching gives no range.
    return t0 < t1;
}

engine::NavGeometry floorWith(float minX, float minZ, float maxX, float maxZ,
                              const std::vector<Obstacle>& boxes) {
    engine::NavGeometry g;
    g.addBoxMinMax({minX, -0.5f, minZ}, {maxX, 0, maxZ});
    // Obstacle centres lie on the floor, so boxes are raised by half their height.
    for (const Obstacle& o : boxes)
        g.addBox(o.center + Vec3{0, o.half.y, 0}, o.half, engine::Quat::euler({0, o.yawDegrees, 0}));
    return g;
}

engine::NavAgent& spawnAgent(engine::World& world, Vec3 at, const char* name) {
    auto& o = world.create(name);
    o.setPosition(at);
    return o.add<engine::NavAgent>();
}

}  // namespace navtest
