/*
 * Registers 2D shapes with the physics backend when they are enabled and takes them out when
 * disabled.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine {

Collider2D::~Collider2D() = default;
void Collider2D::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }
void Collider2D::onDisable() { world().service<PhysicsWorld>().backend().remove(*this); }

}  // namespace engine
