/*
 * Finds the object a player looks through and pairs it with a function that turns it toward a
 * world point. A player controller is preferred, since its own angles must be kept in step;
 * otherwise a component is matched by type name and its object is turned directly. Both functions
 * hold plain pointers into the world, so a result is usable only while those objects exist.
 */
#include "sim/player_eye.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/player_controller.h"

namespace sim {

namespace {

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

void turnPlayer(game::PlayerController& player, engine::Object& eye, engine::Vec3 target) {
    engine::Vec3 d = target - eye.position();
    // Yaw is measured from +z toward +x: a target offset of (1, 0, 1) gives 45 degrees.
    float yaw = std::atan2(d.x, d.z) * kDegrees;
    float up = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
    engine::Object& body = player.object();
    engine::Vec3 e = body.eulerAngles();
    player.clampY += engine::signedDegrees(yaw - e.y);
    body.setEulerAngles({e.x, yaw, e.z});
    // The controller keeps the pitch as an angle up from level; the eye's own angle grows downward.
    player.clampX = std::clamp(up, player.clampXaxis.x, player.clampXaxis.y);
    eye.setLocalEulerAngles({-player.clampX, 0, 0});
}

std::optional<PlayerEye> controllerEye(engine::World& world) {
    for (auto* player : world.findComponents<game::PlayerController>()) {
        engine::Object* eye = player->cameraTransform.get();
        if (!player->enabled() || !eye) continue;
        return PlayerEye{eye, [player, eye](engine::Vec3 target) { turnPlayer(*player, *eye, target); }};
    }
    return std::nullopt;
}

std::optional<PlayerEye> namedEye(engine::World& world) {
    std::optional<PlayerEye> found;
    world.forEachObject(
        [&](engine::Object& o) {
            for (auto& c : o.components()) {
                // The walk over the objects is not cut short, so this test keeps the first match
                // and passes over later ones.
                if (found || !c->enabled() ||
                    std::ranges::find(kPlayerEyeComponents, c->typeName()) == std::end(kPlayerEyeComponents))
                    continue;
                engine::Object* eye = &o;
                found = PlayerEye{eye, [eye](engine::Vec3 target) { eye->lookAt(target); }};
            }
        },
        /*includeInactive=*/false);
    return found;
}

}  // namespace

std::optional<PlayerEye> findPlayerEye(engine::World& world) {
    if (auto eye = controllerEye(world)) return eye;
    return namedEye(world);
}

}  // namespace sim
