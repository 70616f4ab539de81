/*
 * Holds the Bullet world together with the bookkeeping that ties its collision objects to engine
 * objects. Records are looked up by a numeric id and own their Bullet shape and collision object,
 * while they refer to engine objects and components through handles. Members are declared in
 * dependency order, because Bullet keeps plain pointers between these parts and C++ destroys
 * members in reverse.
 */
#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

enum class BodyKind { Static, Kinematic, Dynamic, Attached, Character };

/// One collision object in Bullet: a collider or a character capsule.
struct PhysicsRecord {
    uint32_t id = 0;
    Handle<Object> object;
    Handle<Collider> collider;
    Handle<CharacterController> character;
    Handle<RigidBody> body;  // own body (Dynamic/Kinematic), or the body above (Attached)
    uint32_t owner = 0;      // the id of the body's record this collider moves with (self when it has one)
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    uint32_t shapeVersion = 0;
    uint32_t bodyVersion = 0;
    bool bodyKinematic = false;
    Vec3 scale{1, 1, 1};
    float capsuleRadius = 0, capsuleHeight = 0;
    // The collision object points at the shape, and a triangle mesh shape points at its mesh,
    // without owning them. Keep the order mesh, shape, co, so that each is destroyed before what
    // it uses.
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> co;  // a btRigidBody for Dynamic and Kinematic
    // Bullet's default constructor leaves a btTransform uninitialised, so this must be assigned
    // before it is compared with anything.
    btTransform pushed;                     // the pose last written to Bullet

    // Null when the collision object is not a rigid body. The upcast reads the object's type, so
    // co must be set first.
    btRigidBody* rigid() const { return btRigidBody::upcast(co.get()); }
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    // The dispatcher takes the address of config, and dynamics takes the addresses of all four
    // parts above it. They must be constructed before it and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Bullet asks this callback about candidate broadphase pairs, and false keeps a pair from
    // being created. The impl pointer is its way back to the enclosing state.
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } filter;

    uint32_t layerMatrix[32];
    std::map<uint32_t, std::unique_ptr<PhysicsRecord>> records;
    // Starts at 1, so the first id differs from 0, the default of id and owner in a record.
    uint32_t nextId = 1;
    uint64_t syncedEpoch = ~0ull;
    bool structureChanged = true;

    using Pair = std::pair<uint32_t, uint32_t>;
    std::set<Pair> triggerPairs, contactPairs;
    std::vector<Handle<Collider2D>> colliders2d;
    // Sorted by pointer value, so the iteration order can differ from run to run.
    std::set<std::pair<Collider2D*, Collider2D*>> pairs2d;
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> live2d;

    // Records
    PhysicsRecord* record(uint32_t id);
    PhysicsRecord& make(Object& object);
    void build(PhysicsRecord& r);
    void unbuild(PhysicsRecord& r);
    void rebuildObject(Object& object);
    void drop(uint32_t id);
    btTransform desiredPose(const PhysicsRecord& r) const;
    void push(PhysicsRecord& r);
    void writeBack(PhysicsRecord& r);
    bool collides(const PhysicsRecord& a, const PhysicsRecord& b) const;
    bool passes(const PhysicsRecord* r, uint32_t mask, TriggerQuery triggers) const;

    // Steps
    void sync(bool force);
    void deliverPairs();
    void step2d();
    void notifyExit(Handle<Object> receiver, Handle<Object> other);

    // Character
    uint32_t moveCharacter(CharacterController& c, Vec3 displacement);
};

btVector3 toBt(Vec3 v);
Vec3 fromBt(const btVector3& v);
btQuaternion toBt(Quat q);
Quat fromBt(const btQuaternion& q);

}  // namespace engine
