/*
 * Bridges a RigidBody component to the Bullet body that the physics backend keeps for it. Enabling
 * the component adds it to the backend and disabling removes it. Calls that push or set a velocity
 * go through dynamicBody, which applies pending field changes first, while the getters read the
 * Bullet body as it stands. Without an entry, or while kinematic, setters do nothing and
 * velocities read as zero.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine {

using physics_internal::fromBt;
using physics_internal::toBt;

namespace {

// The Bullet body once pending field changes are applied; null while not simulated or kinematic.
btRigidBody* dynamicBody(RigidBody& rb, physics_internal::BodyEntry* entry) {
    if (!entry) return nullptr;
    // The refresh comes before the body is read, so a mass or constraint changed just before a
    // push already counts for that push.
    rb.world().service<PhysicsWorld>().backend().refresh(rb);
    entry->touched = true;
    return rb.isKinematic ? nullptr : entry->body.get();
}

}  // namespace

RigidBody::~RigidBody() = default;

Vec3 RigidBody::velocity() const {
    // isKinematic is read live and nothing is refreshed here, so switching it on gives zero at
    // once, even before the backend has applied the change.
    return entry_ && entry_->body && !isKinematic ? fromBt(entry_->body->getLinearVelocity()) : Vec3{};
}

void RigidBody::setVelocity(Vec3 v) {
    if (btRigidBody* b = dynamicBody(*this, entry_)) {
        // Bullet stores the velocity as given, so the per-axis factor is applied here: with factor
        // (1, 0, 1), a velocity of (3, 5, 2) becomes (3, 0, 2).
        b->setLinearVelocity(toBt(v) * b->getLinearFactor());
        b->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    return entry_ && entry_->body && !isKinematic ? fromBt(entry_->body->getAngularVelocity()) : Vec3{};
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (btRigidBody* b = dynamicBody(*this, entry_)) {
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = dynamicBody(*this, entry_);
    if (!b) return;
    b->activate(true);
    btVector3 f = toBt(force);
    // Bullet divides forces and impulses by mass; multiplying by it first cancels that. For mass
    // 4, an acceleration of 3 is applied as force 12 and yields 3 again.
    float m = 1 / b->getInvMass();
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * m);
            break;
    }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = dynamicBody(*this, entry_);
    if (!b) return;
    b->activate(true);
    btVector3 t = toBt(torque);
    // Acceleration and velocity change ignore the inertia: scale by it first.
    btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(inertia * t);
            break;
    }
}

bool RigidBody::sleeping() const {
    // Only a body that Bullet has put to sleep counts; one that merely wants deactivation is still
    // awake.
    return entry_ && entry_->body && !isKinematic && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (entry_ && entry_->body && !isKinematic) entry_->body->activate(true);
}

void RigidBody::refresh() {
    if (entry_) world().service<PhysicsWorld>().backend().refresh(*this);
}

void RigidBody::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }
void RigidBody::onDisable() { world().service<PhysicsWorld>().backend().remove(*this); }

}  // namespace engine
