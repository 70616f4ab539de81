#pragma once
// Small scenes for the physics tests: floors, boxes and a component that records callbacks.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace phystest {

using engine::Object;
using engine::Vec3;

/// A static floor 40 x 40 whose top is at height y.
Object& floor(engine::World& w, float y = 0, Vec3 size = {40, 1, 40}, Vec3 at = {});
/// A static box (a trigger when asked).
Object& box(engine::World& w, const std::string& name, Vec3 position, Vec3 size = Vec3::one(),
            bool trigger = false);
/// A dynamic box with a rigid body.
Object& body(engine::World& w, const std::string& name, Vec3 position, Vec3 size = Vec3::one(),
             float mass = 1);

inline engine::PhysicsWorld& physics(engine::World& w) { return w.service<engine::PhysicsWorld>(); }
inline engine::RigidBody& rb(Object& o) { return *o.get<engine::RigidBody>(); }

/// Writes every physics callback it hears as "<kind> <other's name>".
class Recorder : public engine::Component {
public:
    std::vector<std::string> heard;
    std::vector<engine::Contact> contacts;

    void onTriggerEnter(Object& other) override { heard.push_back("enter " + other.name()); }
    void onTriggerExit(Object& other) override { heard.push_back("exit " + other.name()); }
    void onCollisionEnter(const engine::Contact& c) override {
        heard.push_back("hit " + c.other->name());
        contacts.push_back(c);
    }
    void onTriggerEnter2D(Object& other) override { heard.push_back("enter2D " + other.name()); }
    void onTriggerExit2D(Object& other) override { heard.push_back("exit2D " + other.name()); }
};

}  // namespace phystest
