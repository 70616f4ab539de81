#pragma once
// Moves an object along a drawn route at a steady speed. The route is an object whose children, in
// order, are the route's points. Spawned customers walk the street route with it.
#include "engine/core/component.h"

namespace game {

class PathFollower : public engine::Component {
public:
    engine::Handle<engine::Object> route;
    float speed = 3;          ///< metres per second along the route
    float startPosition = 0;  ///< where on the route it starts: 0 its start, 1 its end
    float travelled = 0;      ///< metres from the route's start

    ENGINE_INSPECT(PathFollower, route, speed, startPosition, travelled)

    /// Route length in metres (0 without a route).
    float length() const;
    /// The point `distance` metres along the route, clamped to its ends.
    engine::Vec3 pointAt(float distance) const;
    bool finished() const { return travelled >= length(); }

protected:
    void start() override;
    void update() override;
};

}  // namespace game
