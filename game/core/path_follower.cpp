/*
 * Moves its object along the straight legs between the route's children, in child order. The state
 * is one number, travelled, the distance covered from the first point; update raises it by speed
 * and frame time, caps it at the route's length and asks pointAt for the position.
 */
#include "game/core/path_follower.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

float PathFollower::length() const {
    if (!route) return 0;
    float total = 0;
    const auto& points = route->children();
    for (size_t i = 1; i < points.size(); ++i)
        total += engine::distance(points[i - 1]->position(), points[i]->position());
    return total;
}

engine::Vec3 PathFollower::pointAt(float distance) const {
    if (!route || route->childCount() == 0) return object().position();
    const auto& points = route->children();
    float left = std::max(0.f, distance);
    for (size_t i = 1; i < points.size(); ++i) {
        engine::Vec3 a = points[i - 1]->position(), b = points[i]->position();
        float leg = engine::distance(a, b);
        // With points at 0, 4 and 10 on a line, distance 6 uses up the first leg of 4 and goes 2/6
        // into the second, giving 6. Legs of zero length are passed over, which avoids dividing by
        // zero.
        if (left <= leg && leg > 0) return engine::lerp(a, b, left / leg);
        left -= leg;
    }
    return points.back()->position();
}

void PathFollower::start() {
    if (!route) {
        world().log().error("PathFollower on '" + object().name() + "' has no route");
        return;
    }
    // startPosition is a fraction of the route: 0.25 on a length of 40 starts at 10.
    travelled = std::clamp(startPosition, 0.f, 1.f) * length();
    object().setPosition(pointAt(travelled));
}

void PathFollower::update() {
    if (!route || finished()) return;
    engine::Vec3 from = object().position();
    travelled = std::min(length(), travelled + speed * world().time().deltaTime);
    engine::Vec3 to = pointAt(travelled);
    // A step of about 0.0001 or less gives no usable direction, so the object keeps its facing.
    if ((to - from).sqrLength() > 1e-8f) object().lookAt(to);
    object().setPosition(to);
}

}  // namespace game
