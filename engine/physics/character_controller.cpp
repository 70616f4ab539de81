#include "engine/physics/character_controller.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine {

CharacterController::~CharacterController() = default;
CollisionFlags CharacterController::move(Vec3) { return kCollidedNone; }
void CharacterController::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }
void CharacterController::onDisable() { world().service<PhysicsWorld>().backend().remove(*this); }

}  // namespace engine
