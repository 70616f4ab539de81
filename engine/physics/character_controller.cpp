/*
 * Passes a character's moves, and its enabling and disabling, on to the world's physics backend.
 * The backend sets entry_ on add and clears it on remove, so a disabled character's move() returns
 * without touching anything.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine {

CharacterController::~CharacterController() = default;

CollisionFlags CharacterController::move(Vec3 displacement) {
    if (!entry_) return kCollidedNone;
    return world().service<PhysicsWorld>().backend().move(*this, displacement);
}

void CharacterController::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }

void CharacterController::onDisable() {
    world().service<PhysicsWorld>().backend().remove(*this);
    grounded_ = false;
}

}  // namespace engine
