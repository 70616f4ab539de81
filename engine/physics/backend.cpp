#include "engine/physics/backend.h"

namespace engine::physics_internal {

Backend::Backend(World& world) : world_(world) {}
Backend::~Backend() = default;
void Backend::add(Collider&) {}
void Backend::remove(Collider&) {}
void Backend::refresh(Collider&) {}
void Backend::add(RigidBody&) {}
void Backend::remove(RigidBody&) {}
void Backend::refresh(RigidBody&) {}
void Backend::add(CharacterController&) {}
void Backend::remove(CharacterController&) {}
void Backend::add(Collider2D&) {}
void Backend::remove(Collider2D&) {}

}  // namespace engine::physics_internal
