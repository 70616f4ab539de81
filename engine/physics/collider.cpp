/*
 * Ties a collider's enabled state to the physics backend: enabling adds it, disabling removes it,
 * and refresh() passes on changed fields only while an entry exists.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/backend.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Collider::~Collider() = default;

RigidBody* Collider::attachedRigidBody() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (RigidBody* rb = o->get<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::refresh() {
    if (entry_) world().service<PhysicsWorld>().backend().refresh(*this);
}

void Collider::onEnable() { world().service<PhysicsWorld>().backend().add(*this); }
void Collider::onDisable() { world().service<PhysicsWorld>().backend().remove(*this); }

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // The version stands in for the geometry in the backend's shape key; without this bump a new
    // mesh would look unchanged.
    ++version_;
}

}  // namespace engine
