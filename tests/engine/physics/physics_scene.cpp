/*
 * Builds the objects the physics tests share, each created in the caller's world and returned by
 * reference. A body is a box with a rigid body added, so both get their collider the same way.
 */
#include "physics_scene.h"

namespace phystest {

Object& floor(engine::World& w, float y, Vec3 size, Vec3 at) {
    auto& o = w.create("Floor");
    // Half the height below y: a floor 1 thick at y = 0 has its centre at -0.5.
    o.setPosition({at.x, y - size.y / 2, at.z});
    o.add<engine::BoxCollider>().size = size;
    return o;
}

Object& box(engine::World& w, const std::string& name, Vec3 position, Vec3 size, bool trigger) {
    engine::World::BuildScope scope(w);
    auto& o = w.create(name);
    o.setPosition(position);
    auto& c = o.add<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

Object& body(engine::World& w, const std::string& name, Vec3 position, Vec3 size, float mass) {
    // This scope stays open around the one in box, so the rigid body is added before the outer
    // scope ends.
    engine::World::BuildScope scope(w);
    auto& o = box(w, name, position, size);
    o.add<engine::RigidBody>().mass = mass;
    return o;
}

}  // namespace phystest
