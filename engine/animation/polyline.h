#pragma once
// A route through points, measured along its length. A closed route runs on from its last point
// back to its first.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<Vec3> points, bool closed = false);

    const std::vector<Vec3>& points() const { return points_; }
    bool closed() const { return closed_; }
    bool empty() const { return points_.empty(); }
    float length() const { return total_; }

    /// The point at a distance from the start, clamped to the route (wrapped when closed).
    Vec3 pointAt(float distance) const;
    /// Unit direction of travel at a distance; zero for a route without length.
    Vec3 directionAt(float distance) const;
    Vec3 pointAtFraction(float fraction) const { return pointAt(fraction * total_); }

private:
    /// Segment index and the distance into it.
    size_t locate(float& distance) const;
    float wrap(float distance) const;

    std::vector<Vec3> points_;
    std::vector<float> starts_;  // distance at which each segment starts
    bool closed_ = false;
    float total_ = 0;
};

}  // namespace engine
