#pragma once
// A character capsule moved by game code (the game applies its own gravity): move() slides along
// walls, climbs steps up to stepOffset, stops on floors and reports what it touched. The capsule is
// always upright. Other bodies see it as a kinematic collider (it sets off triggers and pushes dynamic
// bodies). radius, height and center may change at any time; a caller that lowers center by half the
// height it removes keeps the feet where they are.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_internal {
class Backend;
struct CharacterEntry;
}  // namespace physics_internal

enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController : public Component {
public:
    ~CharacterController() override;

    float radius = 0.5f;
    float height = 2;         ///< end to end, including both caps
    Vec3 center{0, 1, 0};     ///< local offset of the capsule's middle from the object's origin
    float stepOffset = 0.3f;  ///< highest step it climbs, units
    float slopeLimit = 45;    ///< steepest walkable slope, degrees
    float skinWidth = 0.02f;  ///< gap kept to surfaces, units

    /// Moves by displacement (world units), colliding on the way; returns what it touched.
    CollisionFlags move(Vec3 displacement);
    /// It touched walkable ground during the last move.
    bool isGrounded() const { return grounded_; }
    /// The last move's actual displacement divided by the frame's dt.
    Vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    std::string_view typeName() const override { return "CharacterController"; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_internal::Backend;
    physics_internal::CharacterEntry* entry_ = nullptr;  // owned by the physics world
    bool grounded_ = false;
    Vec3 velocity_;
    CollisionFlags flags_ = kCollidedNone;
};

}  // namespace engine
