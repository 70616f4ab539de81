#include "engine/physics/physics_world.h"

#include "engine/physics/backend.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<physics_internal::Backend>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::fixedStep(float) {}
Vec3 PhysicsWorld::gravity() const { return {0, -9.81f, 0}; }
void PhysicsWorld::setGravity(Vec3) {}
void PhysicsWorld::setLayerCollision(int, int, bool) {}
bool PhysicsWorld::layersCollide(int, int) const { return true; }
void PhysicsWorld::syncTransforms() {}
std::optional<RayHit> PhysicsWorld::raycast(Vec3, Vec3, float, uint32_t, TriggerQuery) { return {}; }
std::vector<RayHit> PhysicsWorld::raycastAll(Vec3, Vec3, float, uint32_t, TriggerQuery) { return {}; }
std::optional<RayHit> PhysicsWorld::sphereCast(Vec3, float, Vec3, float, uint32_t, TriggerQuery) {
    return {};
}
std::vector<Object*> PhysicsWorld::overlapBox(Vec3, Vec3, Quat, uint32_t, TriggerQuery) { return {}; }
std::vector<Object*> PhysicsWorld::overlapSphere(Vec3, float, uint32_t, TriggerQuery) { return {}; }
StaticGeometry PhysicsWorld::staticGeometry() const { return {}; }

}  // namespace engine
