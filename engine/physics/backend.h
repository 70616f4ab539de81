#pragma once
// Private to engine/physics: the Bullet side of the physics world.
#include "engine/physics/physics_world.h"

namespace engine {
class CharacterController;
class Collider2D;
class RigidBody;
}  // namespace engine

namespace engine::physics_internal {

struct ColliderEntry;
struct BodyEntry;
struct CharacterEntry;

class Backend {
public:
    explicit Backend(World& world);
    ~Backend();

    World& world() { return world_; }

    void add(Collider& c);
    void remove(Collider& c);
    void refresh(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void refresh(RigidBody& b);
    void add(CharacterController& c);
    void remove(CharacterController& c);
    void add(Collider2D& c);
    void remove(Collider2D& c);

private:
    World& world_;
};

}  // namespace engine::physics_internal
