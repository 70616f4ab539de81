#pragma once
// A rigid body: makes the colliders on its object move under forces and gravity. Kinematic bodies
// follow their object instead and push dynamic ones. Field changes take effect at the next physics
// step (or at once when a force or velocity is applied); a sleeping body reads them when it wakes, is
// moved by game code, or at refresh().
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_internal {
class Backend;
struct BodyEntry;
}  // namespace physics_internal

enum class ForceMode {
    Force,           ///< newtons, applied over the next step (the default)
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< metres per second, at once, regardless of mass
    Acceleration,    ///< metres per second squared over the next step, regardless of mass
};

/// Bit flags for RigidBody::constraints.
enum RigidBodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass = 1;  ///< kilograms
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;                      ///< linear damping per second (0 = none)
    float angularDrag = 0.05f;           ///< angular damping per second
    uint32_t constraints = kFreezeNone;  ///< RigidBodyConstraints flags

    Vec3 velocity() const;  ///< metres per second
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  ///< radians per second about world axes
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    bool sleeping() const;
    void wakeUp();
    /// Applies changed fields now rather than at the next step.
    void refresh();

    std::string_view typeName() const override { return "RigidBody"; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_internal::Backend;
    physics_internal::BodyEntry* entry_ = nullptr;  // owned by the physics world
};

}  // namespace engine
