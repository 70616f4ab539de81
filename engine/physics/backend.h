#pragma once
// Private to engine/physics: the Bullet side of the physics world. Never include from a public header.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics_internal {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// An object's world pose as last exchanged with Bullet.
struct Pose {
    Vec3 position;
    Quat rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
};
inline Pose poseOf(const Object& o) { return {o.position(), o.rotation()}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

/// Every object joins with these; pairs are filtered by Backend::Filter, queries by their callbacks.
inline constexpr int kGroup = 1, kMask = -1;

/// Removes an owned entry from its list, keeping the order (it decides the order of Bullet operations).
template <class List, class Entry>
void eraseEntry(List& list, const Entry* entry) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == entry; });
    if (it != list.end()) list.erase(it);
}

enum class ProxyKind : uint8_t { Static, Kinematic, Dynamic, Character };

/// What one Bullet collision object stands for; its user pointer.
struct Proxy {
    uint64_t id = 0;  // stable while its component lives; orders pairs deterministically
    Object* object = nullptr;
    ProxyKind kind = ProxyKind::Static;
    bool trigger = false;
    int layer = 0;
    const Object* parent = nullptr;       // as of the last filtering: pairs in one hierarchy are denied
    Object* body = nullptr;               // the object of the body it moves with; null for scenery
    std::vector<Collider*> colliders;     // by compound child index; empty for a character
    const btVector3* velocity = nullptr;  // a dynamic body's velocity before the last step
};

inline const Proxy* proxyOf(const btCollisionObject* co) {
    return co ? static_cast<const Proxy*>(co->getUserPointer()) : nullptr;
}

/// The fields a collider's Bullet shape was built from.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    Vec3 dims;
    Vec3 center;
    Vec3 scale;
    uint32_t meshVersion = 0;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    ShapeKey key;
    bool trigger = false;
    std::unique_ptr<btTriangleMesh> mesh;
    std::shared_ptr<btCollisionShape> shape;          // null when degenerate; shared by equal colliders
    btTransform offset = btTransform::getIdentity();  // shape frame in the object's pose frame
    BodyEntry* body = nullptr;                        // merged into this body's Bullet body
    BodyEntry* owner = nullptr;                       // the body it was placed with (merged or following)
    Pose relative;  // as a member: its object's pose in the body object's frame, from local transforms
    Proxy proxy;    // when standalone
    std::unique_ptr<btCollisionObject> co;  // standalone object while in the world
    Pose pose;
    bool built = false;
    bool loose = false;  // listed in Backend::loose_
};

struct BodyParams {
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    float angularDrag = 0;
    uint32_t constraints = 0;
    friend bool operator==(const BodyParams&, const BodyParams&) = default;
};

inline BodyParams paramsOf(const RigidBody& rb) {
    return {rb.mass, rb.useGravity, rb.isKinematic, rb.drag, rb.angularDrag, rb.constraints};
}

struct BodyEntry {
    // What every step reads of a sleeping body, in one cache line.
    Object* object = nullptr;
    Pose pose;
    bool inWorld = false;
    bool awake = true;     // as of the last step
    bool touched = false;  // game code moved it or pushed it since
    bool kinematic = false;
    btRigidBody* bullet = nullptr;  // body.get()

    Proxy proxy;
    BodyParams applied;
    RigidBody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    btVector3 preStepVelocity{0, 0, 0};

    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> members;
    btTransform offset = btTransform::getIdentity();  // body frame in the object's pose frame
};

struct CharacterEntry {
    CharacterController* cc = nullptr;
    Proxy proxy;
    std::unique_ptr<btCapsuleShape> shape;
    std::unique_ptr<btCollisionObject> co;
    float radius = 0, height = 0;  // of the built shape (scaled)
    Pose pose;
};

struct Entry2D {
    Collider2D* collider = nullptr;
    Handle<Object> object;
    uint32_t id = 0;
};

/// A pair of proxies (or 2D shapes) by id, lower first.
struct PairKey {
    uint32_t a = 0, b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

/// Pair keys to slots, by open addressing (ids start at 1: a zero key marks a free entry).
class PairIndex {
public:
    static constexpr uint32_t kNone = ~0u;
    uint32_t find(PairKey k) const;
    void insert(PairKey k, uint32_t slot);  ///< k must not be there yet
    void erase(PairKey k);

private:
    struct Entry {
        PairKey key;
        uint32_t slot = kNone;
    };
    size_t home(PairKey k) const {
        uint64_t h = (uint64_t{k.a} << 32 | k.b) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (table_.size() - 1);
    }
    std::vector<Entry> table_;
    size_t count_ = 0;
};

/// A pair of proxies that overlaps (a trigger pair) or touches (a contact pair). Removing a proxy
/// drops its pairs at once, so both proxies stay valid while the pair is held.
struct PairState {
    PairKey key;               // zero: a free slot
    const Proxy* a = nullptr;  // the proxy of key.a
    const Proxy* b = nullptr;
    uint64_t seen = 0;  // the last scan that found it
    bool trigger = false;
    uint8_t unheard = 0;  // sides (1: key.a, 2: key.b) whose enter is queued but not yet delivered
    // The objects of the colliders that touched: a body's part (a child's collider) or the proxy's own.
    Handle<Object> partA{}, partB{};
};

/// A pair of 2D shapes that overlaps, with both objects.
struct LivePair2D {
    PairKey key;
    Handle<Object> a, b;  // the objects of key.a and key.b
    uint8_t unheard = 0;  // as PairState::unheard
};

class Backend {
public:
    explicit Backend(World& world);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    World& world() { return world_; }
    btDiscreteDynamicsWorld& dynamics() { return dynamics_; }

    // Components
    void add(Collider& c);
    void remove(Collider& c);
    void refresh(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void refresh(RigidBody& b);
    void add(CharacterController& c);
    void remove(CharacterController& c);
    CollisionFlags move(CharacterController& c, Vec3 displacement);
    void add(Collider2D& c);
    void remove(Collider2D& c);

    // World
    void step(float dt);
    void syncAll();
    /// Syncs once after each physics step and once per frame, before the first query.
    void ensureSynced();
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (layerMatrix_[a & 31] >> (b & 31)) & 1u; }
    bool pairAllowed(const Proxy& a, const Proxy& b) const;
    float fixedDt() const;

    // Queries (queries.cpp)
    std::optional<RayHit> raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask, TriggerQuery t);
    std::vector<RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask, TriggerQuery t);
    std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, uint32_t mask,
                                     TriggerQuery t);
    std::vector<Object*> overlap(btCollisionShape& shape, const btTransform& at, uint32_t mask,
                                 TriggerQuery t);

    // Static scenery (geometry.cpp)
    StaticGeometry staticGeometry() const;

private:
    struct Filter : btOverlapFilterCallback {
        const Backend* backend = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, Collision, TriggerEnter2D, TriggerExit2D } kind;
        // The receiver is the collider's object and, when it differs, the object of its body.
        Handle<Object> self, other;
        Vec3 point, normal, relativeVelocity;
        PairKey pair{};                          // of a trigger enter: the pair it announces
        uint8_t side = 0;                        // the receiver's side of it (1: pair.a, 2: pair.b)
        Handle<Object> selfBody{}, otherBody{};  // otherBody stands in for `other` once that is gone
    };
    static Event note(Event::Kind kind, Handle<Object> self, Handle<Object> other, Vec3 point = {},
                      Vec3 normal = {}, Vec3 relativeVelocity = {}) {
        return {kind, std::move(self), std::move(other), point, normal, relativeVelocity};
    }
    static Event enterOf(Event::Kind kind, Handle<Object> self, Handle<Object> other, PairKey pair,
                         uint8_t side) {
        Event e = note(kind, std::move(self), std::move(other));
        e.pair = pair;
        e.side = side;
        return e;
    }
    /// The event of a 3D pair for the side `self` of it, with both sides' body objects.
    static Event sideEvent(Event e, const Proxy& self, const Proxy& other) {
        e.selfBody = Handle<Object>(self.body);
        e.otherBody = Handle<Object>(other.body);
        return e;
    }
    /// Whether a trigger enter's pair still stands; marks its receiver's side as told.
    bool stillPaired(const Event& e);

    // Colliders and bodies (backend.cpp)
    ShapeKey keyOf(const Collider& c) const;
    void buildShape(ColliderEntry& e);
    /// The body a collider belongs to: the nearest one on its object or above it that is in the world.
    BodyEntry* bodyFor(const Collider& c) const;
    void place(ColliderEntry& e);
    /// Places the entries again (each with the body it now belongs to) and rebuilds every body they
    /// leave or join, and `also`.
    void replace(const std::vector<ColliderEntry*>& list, BodyEntry* also = nullptr);
    /// Every collider entry on the object and below it.
    static void collect(const Object& root, std::vector<ColliderEntry*>& out);
    void unplace(ColliderEntry& e);
    void addStandalone(ColliderEntry& e);
    void removeStandalone(ColliderEntry& e);
    /// Places the colliders of the object again (and rebuilds the bodies concerned).
    void rebuildObject(Object& o);
    /// The same for the object and everything below it (a body joined, left or changed kind).
    void rebuildTree(Object& root);
    void rebuildBody(BodyEntry& b);
    bool changed(const ColliderEntry& e) const;
    /// Applies changed fields of a body and of the colliders in it.
    void checkBody(BodyEntry& b);
    void applyParams(BodyEntry& b);
    void addBodyToWorld(BodyEntry& b);
    void removeBodyFromWorld(BodyEntry& b);
    void pushStandalone(ColliderEntry& e, bool force);
    void pushBody(BodyEntry& b);
    void pushCharacter(CharacterEntry& c);
    void writeBack(BodyEntry& b);
    void refilter(btCollisionObject& co, const Proxy& p);
    /// Whether the object's layer or parent changed since its pairs were judged; takes both in.
    static bool regrouped(Proxy& p);
    int filterLayer(const Proxy& p) const;

    // Pairs and callbacks (contacts.cpp)
    void scanPairs();
    void scan2D();
    /// Forgets the pairs of a proxy that is going, returning the exits its partners are owed; call
    /// while the proxy still exists, deliver once it is gone.
    std::vector<Event> takePairs(uint32_t id, bool is2D);
    void deliverEach(const std::vector<Event>& events);
    uint32_t addPair(PairKey key, const Proxy* a, const Proxy* b, bool trigger);
    void dropPair(uint32_t slot);
    void deliver(const Event& e);
    void deliverAll();

    World& world_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
    Filter filter_;
    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMatrix_;
    bool refilterAll_ = false;

    /// Built shapes by size and scale: equal colliders share one, as Bullet prefers.
    std::vector<std::pair<ShapeKey, std::weak_ptr<btCollisionShape>>> shapes_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<ColliderEntry*> loose_;      // not part of a body: scenery, triggers, shapeless ones
    std::vector<ColliderEntry*> followers_;  // standalone but moving with a body (triggers on bodies)
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<CharacterEntry>> characters_;
    std::vector<Entry2D> colliders2D_;
    std::vector<btCollisionObject*> wokenStatics_;  // moved static objects, put back to sleep after the step
    uint32_t nextId_ = 1;

    std::vector<PairState> pairs_;  // by slot; exits are reported in slot order
    std::vector<uint32_t> freeSlots_;
    PairIndex pairIndex_;
    uint64_t scans_ = 0;
    struct CachedManifold {
        const btPersistentManifold* manifold = nullptr;
        const btCollisionObject* body0 = nullptr;
        const btCollisionObject* body1 = nullptr;
        const btManifoldPoint* best = nullptr;  // the deepest; its normal points from b towards a
        const Proxy* a = nullptr;
        const Proxy* b = nullptr;
        PairKey key;
        uint32_t slot = PairIndex::kNone;
    };
    std::vector<CachedManifold> manifoldCache_;  // by manifold index, as of the last scan
    std::vector<LivePair2D> pairs2D_;
    std::vector<Event> events_;
    uint64_t stepCount_ = 0;
    uint64_t syncedFrame_ = ~0ull, syncedStep_ = ~0ull;
    uint64_t hierarchyEpoch_ = 0;  // the world's, as of the last check of which body owns what
};

}  // namespace engine::physics_internal
