#pragma once
// How "aim" finds and turns the player's view. The default finds the player's body controller (or a
// component named in kPlayerEyeComponents); tests and tools may hand the session another finder.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace sim {

struct PlayerEye {
    /// Where the look rays start; its forward is the view direction.
    engine::Object* eye = nullptr;
    /// Turns the player so the eye looks at a world point.
    std::function<void(engine::Vec3 target)> lookAt;
};

using EyeFinder = std::function<std::optional<PlayerEye>(engine::World&)>;

/// Type names of other components that sit on a player's eye; that eye is turned with lookAt.
inline constexpr std::string_view kPlayerEyeComponents[] = {"PlayerEye"};

/// The first active PlayerController with an eye: the body turns for the yaw, the eye for the pitch
/// (within the controller's pitch limits), and the controller's accumulated angles follow, so its
/// next look carries on from there. Else the first active component named in kPlayerEyeComponents.
/// Empty when the scene has no player.
std::optional<PlayerEye> findPlayerEye(engine::World& world);

}  // namespace sim
