/*
 * Passes physics calls on to the one Backend it owns, which does the stepping, the syncing and the
 * queries. Only the overlap tests prepare anything here: they clamp the requested size and build a
 * Bullet shape on the stack. That is enough because the backend uses the shape only until the call
 * returns.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/backend.h"

namespace engine {

using physics_internal::toBt;

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<physics_internal::Backend>(world)) {}
// Defined here rather than in the header, because unique_ptr needs the complete Backend type to
// delete it and the header only forward-declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { backend_->step(dt); }
Vec3 PhysicsWorld::gravity() const { return backend_->gravity(); }
void PhysicsWorld::setGravity(Vec3 gravity) { backend_->setGravity(gravity); }
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    backend_->setLayerCollision(a, b, collide);
}
bool PhysicsWorld::layersCollide(int a, int b) const { return backend_->layersCollide(a, b); }
void PhysicsWorld::syncTransforms() { backend_->syncAll(); }

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, TriggerQuery triggers) {
    return backend_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             uint32_t layerMask, TriggerQuery triggers) {
    return backend_->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RayHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask, TriggerQuery triggers) {
    return backend_->sphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Object*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                              uint32_t layerMask, TriggerQuery triggers) {
    // Zero or negative half extents become 1e-4, so a flat box still has some volume to test with.
    Vec3 h{std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f), std::max(halfExtents.z, 1e-4f)};
    btBoxShape box(toBt(h));
    // The collision margin must fit inside the box, or a thin box would have no core left. It is
    // at most half of the smallest half extent: 0.02 gives a margin of 0.01, while 1 gives the
    // full 0.04.
    box.setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
    return backend_->overlap(box, btTransform(toBt(rotation.normalized()), toBt(center)), layerMask,
                             triggers);
}

std::vector<Object*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                 TriggerQuery triggers) {
    // A zero or negative radius becomes a tiny sphere, which works as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return backend_->overlap(sphere, btTransform(btQuaternion::getIdentity(), toBt(center)), layerMask,
                             triggers);
}

StaticGeometry PhysicsWorld::staticGeometry() const { return backend_->staticGeometry(); }

}  // namespace engine
