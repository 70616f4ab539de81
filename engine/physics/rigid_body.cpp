#include "engine/physics/rigid_body.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine {

RigidBody::~RigidBody() = default;
Vec3 RigidBody::velocity() const { return {}; }
void RigidBody::setVelocity(Vec3) {}
Vec3 RigidBody::angularVelocity() const { return {}; }
void RigidBody::setAngularVelocity(Vec3) {}
void RigidBody::addForce(Vec3, ForceMode) {}
void RigidBody::addTorque(Vec3, ForceMode) {}
bool RigidBody::sleeping() const { return false; }
void RigidBody::wakeUp() {}
void RigidBody::refresh() {}
void RigidBody::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }
void RigidBody::onDisable() { world().service<PhysicsWorld>().backend().remove(*this); }

}  // namespace engine
