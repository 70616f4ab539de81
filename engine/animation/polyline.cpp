/*
 * Measures a route along its length. The constructor tabulates the distance at which each segment
 * starts; lookups bring a distance into range, search that table and work within the segment
 * found.
 */
#include "engine/animation/polyline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Polyline::Polyline(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    // Four points make three segments, or four when closed; fewer than two make none.
    size_t segments = points_.size() < 2 ? 0 : points_.size() - (closed_ ? 0 : 1);
    starts_.reserve(segments);
    for (size_t i = 0; i < segments; ++i) {
        starts_.push_back(total_);
        total_ += distance(points_[i], points_[(i + 1) % points_.size()]);
    }
}

float Polyline::wrap(float d) const {
    if (closed_ && total_ > 0) {
        d = std::fmod(d, total_);
        // fmod keeps the sign: on a length of 10, -3 becomes 7.
        if (d < 0) d += total_;
        return d;
    }
    return std::clamp(d, 0.f, total_);
}

size_t Polyline::locate(float& d) const {
    d = wrap(d);
    // With starts 0, 4, 9 and d = 5 this finds 9, giving segment 1 and d = 1. Callers must rule
    // out an empty table first.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    size_t i = it == starts_.begin() ? 0 : static_cast<size_t>(it - starts_.begin()) - 1;
    d -= starts_[i];
    return i;
}

Vec3 Polyline::pointAt(float d) const {
    if (points_.empty()) return {};
    if (starts_.empty() || total_ <= 0) return points_.front();
    if (!closed_ && d >= total_) return points_.back();
    size_t i = locate(d);
    Vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
    float len = distance(a, b);
    return len > 0 ? a + (b - a) * (d / len) : a;
}

Vec3 Polyline::directionAt(float d) const {
    if (starts_.empty() || total_ <= 0) return {};
    size_t i = locate(d);
    // Walk past zero-length segments.
    for (size_t k = 0; k < starts_.size(); ++k) {
        // Wraps even on an open route, so a zero-length last segment borrows an earlier direction.
        size_t s = (i + k) % starts_.size();
        Vec3 dir = points_[(s + 1) % points_.size()] - points_[s];
        if (dir.sqrLength() > 1e-12f) return dir.normalized();
    }
    return {};
}

}  // namespace engine
