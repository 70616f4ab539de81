#pragma once
// How "aim" finds and turns the player's view. The default looks for the player's eye component;
// tests and tools may hand the session another finder.
#include <functional>
#include <optional>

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

/// Type names of components that sit on the player's eye, first match wins.
inline constexpr std::string_view kPlayerEyeComponents[] = {"PlayerEye"};

/// The first active component named in kPlayerEyeComponents; its object is the eye and is turned with
/// lookAt. Empty when the scene has no player.
std::optional<PlayerEye> findPlayerEye(engine::World& world);

}  // namespace sim
