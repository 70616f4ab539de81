// Session commands for the player: the input snapshot of the next frames and aiming the view.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/object_path.h"
#include "sim/session.h"

namespace sim {

Json Session::input(const Request& r) { return input_->apply(r); }

Json Session::aim(const Request& r) {
    engine::Object& target = objectAt(r);
    // An unset finder is treated like a scene without a player.
    std::optional<PlayerEye> eye = options_.findEye ? options_.findEye(*world_) : std::nullopt;
    if (!eye || !eye->eye) throw CommandError("no player in this scene");
    engine::Vec3 from = eye->eye->position();
    engine::Vec3 to = target.position();
    // The limit is on the squared distance: 1e-8 means 0.0001 units. Closer than that there is no
    // usable direction to look in.
    if ((to - from).sqrLength() < 1e-8f) throw CommandError("'" + pathOf(target) + "' is where the eye is");
    eye->lookAt(to);
    // Read after lookAt(), so the answer reports the view actually reached.
    engine::Vec3 d = eye->eye->forward();
    // Yaw is 0 along +z and 90 along +x; looking down gives a positive pitch. The clamp keeps
    // rounding from pushing asin out of its domain.
    constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
    return {{"eye", pathOf(*eye->eye)},
            {"target", pathOf(target)},
            {"distance", jsonNumber(engine::distance(from, to))},
            {"forward", jsonVec3(d)},
            {"yaw", jsonNumber(std::atan2(d.x, d.z) * kDegrees)},
            {"pitch", jsonNumber(std::asin(std::clamp(-d.y, -1.f, 1.f)) * kDegrees)}};
}

}  // namespace sim
