// Colliders in Bullet: shapes built from their fields, standalone or merged into their body.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

Vec3 absScale(const Object& o) {
    Vec3 s = o.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

// Gathers the fields a shape is built from, so replace() can compare keys and rebuild a shape only
// when they differ. The meaning of dims depends on the shape; a capsule keeps its direction in
// dims.z.
ShapeKey Backend::keyOf(const Collider& c) const {
    ShapeKey k;
    k.shape = c.shape();
    k.center = c.center;
    k.scale = absScale(c.object());
    switch (k.shape) {
        case ColliderShape::Box:
            k.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case ColliderShape::Sphere:
            k.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0};
            break;
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            k.dims = {cap.radius, cap.height, static_cast<float>(cap.direction)};
            break;
        }
        case ColliderShape::Plane: {
            auto& p = static_cast<const PlaneCollider&>(c);
            k.dims = {p.size.x, p.size.y, 0};
            break;
        }
        case ColliderShape::Mesh:
            // The version changes with each setMesh() and stands in for the geometry. Two meshes
            // can have the same version, which is why buildShape() never shares mesh shapes.
            k.meshVersion = static_cast<const MeshCollider&>(c).meshVersion();
            break;
    }
    return k;
}

void Backend::buildShape(ColliderEntry& e) {
    const ShapeKey& k = e.key;
    const Vec3 s = k.scale;
    // The plane's box is 1 unit thick and centred half a unit down, so its top lies on the plane:
    // with center.y 0 it spans -1 to 0, whatever the scale's y.
    btVector3 extra(k.shape == ColliderShape::Plane ? btVector3(0, -0.5f, 0) : btVector3(0, 0, 0));
    e.offset = btTransform(btQuaternion::getIdentity(), toBt(scale(k.center, s)) + extra);
    e.built = true;
    e.shape.reset();  // before the mesh it may point into
    e.mesh.reset();
    ShapeKey shared = k;
    // The centre lives in e.offset and not in the shape, so colliders that differ only in centre
    // can share one shape.
    shared.center = {};
    if (k.shape != ColliderShape::Mesh) {
        for (auto& [key, weak] : shapes_)
            if (key == shared)
                if ((e.shape = weak.lock())) return;
    }
    auto box = [](Vec3 half) {
        // A zero size still gets a half extent of 1e-4. With a smallest half extent of 0.02 the
        // margin becomes 0.01 instead of 0.04.
        half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        // Bullet keeps a box's margin inside it; thin boxes need a thinner one.
        shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        return shape;
    };
    switch (k.shape) {
        case ColliderShape::Box:
            e.shape = box(scale(k.dims, s) * 0.5f);
            break;
        case ColliderShape::Sphere:
            e.shape = std::make_unique<btSphereShape>(std::max(k.dims.x * std::max({s.x, s.y, s.z}), 1e-4f));
            break;
        case ColliderShape::Capsule: {
            int axis = std::clamp(static_cast<int>(k.dims.z), 0, 2);
            float sa[3] = {s.x, s.y, s.z};
            float r = std::max(k.dims.x * std::max(sa[(axis + 1) % 3], sa[(axis + 2) % 3]), 1e-4f);
            // Height counts both caps, while Bullet takes the length between them: height 2 and
            // radius 0.5 at scale 1 leave 1. A height below the diameter leaves 0, which is a
            // sphere.
            float cyl = std::max(0.f, k.dims.y * sa[axis] - 2 * r);
            if (axis == 0)
                e.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (axis == 1)
                e.shape = std::make_unique<btCapsuleShape>(r, cyl);
            else
                e.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            break;
        }
        case ColliderShape::Plane:
            // Solid for one unit below the surface so nothing tunnels through a floor.
            e.shape = box({k.dims.x * s.x * 0.5f, 0.5f, k.dims.y * s.z * 0.5f});
            break;
        case ColliderShape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(*e.collider);
            auto mesh = std::make_unique<btTriangleMesh>();
            const auto& v = m.vertices();
            const auto& idx = m.indices();
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // Triangles that point past the vertex list are dropped, and the loop bound drops
                // an incomplete last one.
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
                mesh->addTriangle(toBt(scale(v[idx[i]], s)), toBt(scale(v[idx[i + 1]], s)),
                                  toBt(scale(v[idx[i + 2]], s)), true);
            }
            if (mesh->getNumTriangles() == 0) {
                // Without triangles there is no shape, and place() keeps such a collider out of
                // the Bullet world.
                e.shape.reset();
            } else {
                e.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                // Bullet's shape only points to the triangles, so the entry has to keep them
                // alive.
                e.mesh = std::move(mesh);
            }
            break;
        }
    }
    if (k.shape != ColliderShape::Mesh && e.shape) {
        // The cache holds weak references, so a shape goes away with its last user; dead entries
        // are swept when a new shape joins.
        std::erase_if(shapes_, [](auto& entry) { return entry.second.expired(); });
        shapes_.emplace_back(shared, e.shape);
    }
}

// Asks for a body that is already registered, whereas attachedRigidBody() asks for an enabled one;
// the two differ while a body is about to join.
BodyEntry* Backend::bodyFor(const Collider& c) const {
    // Down to the next body: a collider on a child belongs to the nearest body above it.
    for (const Object* o = &c.object(); o; o = o->parent())
        if (RigidBody* rb = o->get<RigidBody>(); rb && rb->entry_) return rb->entry_;
    return nullptr;
}

void Backend::collect(const Object& root, std::vector<ColliderEntry*>& out) {
    for (auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->entry_) out.push_back(c->entry_);
    for (const Object* child : root.children()) collect(*child, out);
}

void Backend::place(ColliderEntry& e) {
    BodyEntry* b = bodyFor(*e.collider);
    e.owner = b;
    // Meshes never join a body: Bullet moves no concave shapes.
    if (b && !e.trigger && e.shape && e.key.shape != ColliderShape::Mesh) {
        e.body = b;
        if (e.loose) {
            std::erase(loose_, &e);
            e.loose = false;
        }
        return;
    }
    if (!e.loose) {
        loose_.push_back(&e);
        e.loose = true;
    }
    if (e.shape) addStandalone(e);
}

void Backend::unplace(ColliderEntry& e) {
    e.body = nullptr;
    removeStandalone(e);
}

void Backend::addStandalone(ColliderEntry& e) {
    Object& o = e.collider->object();
    BodyEntry* b = e.owner;
    e.proxy.object = &o;
    e.proxy.body = b ? b->object : nullptr;
    e.proxy.trigger = e.trigger;
    e.proxy.layer = o.layer();
    e.proxy.parent = o.parent();
    e.proxy.kind = !b ? ProxyKind::Static : b->rb->isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
    e.proxy.velocity = b ? &b->preStepVelocity : nullptr;
    e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(e.shape.get());
    // Below a dynamic body the Bullet object is still flagged kinematic, because it follows the
    // body and is not simulated itself; proxy.kind keeps the distinction for scanPairs().
    int flags = e.proxy.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.co->setCollisionFlags(flags);
    // Static scenery sleeps like Bullet's own static bodies, so resting bodies cost nothing.
    e.co->forceActivationState(e.proxy.kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // Bullet keeps this raw pointer, so the entry must not move; colliders_ holds entries by
    // unique_ptr and can grow without moving them.
    e.co->setUserPointer(&e.proxy);
    e.pose = poseOf(o);
    e.co->setWorldTransform(toBt(e.pose) * e.offset);
    dynamics_.addCollisionObject(e.co.get(), kGroup, kMask);
    if (e.proxy.kind != ProxyKind::Static) {
        followers_.push_back(&e);
    } else {
        // Bullet tests no pair whose objects both sleep: awake for one step, a new (or rebuilt) zone
        // finds the bodies already asleep inside it.
        e.co->forceActivationState(ACTIVE_TAG);
        wokenStatics_.push_back(e.co.get());
    }
}

// Clears the pointers to the object before freeing it. proxy.kind must still be the value
// addStandalone() set, since it tells whether the entry is in followers_.
void Backend::removeStandalone(ColliderEntry& e) {
    if (!e.co) return;
    std::erase(wokenStatics_, e.co.get());
    if (e.proxy.kind != ProxyKind::Static) std::erase(followers_, &e);
    dynamics_.removeCollisionObject(e.co.get());
    e.co.reset();
}

void Backend::add(Collider& c) {
    if (c.entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->proxy.id = nextId_++;
    e->proxy.colliders = {&c};
    c.entry_ = e.get();
    ColliderEntry& entry = *e;
    colliders_.push_back(std::move(e));
    // A rigid body about to join (the two were added together, or it wakes later in the same pass)
    // takes the collider in when it does; entering the world as scenery first would only be undone.
    RigidBody* rb = nullptr;
    for (const Object* o = &c.object(); o && !rb; o = o->parent())
        if (RigidBody* r = o->get<RigidBody>(); r && (r->entry_ || r->isActiveAndEnabled())) rb = r;
    if (rb && !rb->entry_) {
        // Shape and key are prepared, but with no collision object the collider touches nothing
        // until the body joins.
        entry.key = keyOf(c);
        entry.trigger = c.isTrigger;
        buildShape(entry);
        loose_.push_back(&entry);
        entry.loose = true;
        return;
    }
    rebuildObject(c.object());
}

// Pairs are taken while the entry still exists, and the exits go out last, because a callback may
// add or remove colliders and must find the lists settled.
void Backend::remove(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    std::vector<Event> exits;
    if (e->co) exits = takePairs(e->proxy.id, false);
    BodyEntry* b = e->body;
    unplace(*e);
    c.entry_ = nullptr;
    if (e->loose) std::erase(loose_, e);
    eraseEntry(colliders_, e);
    if (b) {
        rebuildBody(*b);
        // A body left without colliders touches nothing from now on.
        if (b->members.empty()) exits = takePairs(b->proxy.id, false);
    }
    deliverEach(exits);
}

void Backend::refresh(Collider& c) {
    if (c.entry_) rebuildObject(c.object());
}

void Backend::rebuildObject(Object& o) {
    RigidBody* rb = o.get<RigidBody>();
    std::vector<ColliderEntry*> list;
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->entry_) list.push_back(c->entry_);
    replace(list, rb ? rb->entry_ : nullptr);
}

// Covers the objects below as well, since a body gained or lost at the root can change which body
// is nearest to them.
void Backend::rebuildTree(Object& root) {
    RigidBody* rb = root.get<RigidBody>();
    std::vector<ColliderEntry*> list;
    collect(root, list);
    replace(list, rb ? rb->entry_ : nullptr);
}

// Sorts the listed colliders afresh into bodies or standalone objects. Affected bodies leave the
// world first; each entry is then unplaced, rebuilt if its key changed, and placed; only after
// that are the bodies rebuilt and the exits delivered.
void Backend::replace(const std::vector<ColliderEntry*>& list, BodyEntry* also) {
    std::vector<BodyEntry*> bodies;  // every body that loses or gains a member, rebuilt once
    auto note = [&bodies](BodyEntry* b) {
        if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
    };
    note(also);
    for (ColliderEntry* e : list) note(e->body);
    std::vector<bool> had;
    for (BodyEntry* b : bodies) {
        // had runs parallel to bodies, so only a body that loses its last member ends its pairs
        // below.
        had.push_back(!b->members.empty());
        removeBodyFromWorld(*b);
    }
    std::vector<uint32_t> merged;  // standalone proxies that now belong to a body
    for (ColliderEntry* e : list) {
        const bool wasStandalone = e->co != nullptr;
        // The standalone object points at the current shape, so it has to go before buildShape()
        // can free that shape.
        unplace(*e);
        ShapeKey key = keyOf(*e->collider);
        if (!e->built || !(key == e->key)) {
            e->key = key;
            buildShape(*e);
        }
        e->trigger = e->collider->isTrigger;
        place(*e);
        // Which body a collider joins is known only after place(), so a body not noted earlier
        // leaves the world here.
        if (e->body && std::find(bodies.begin(), bodies.end(), e->body) == bodies.end()) {
            had.push_back(!e->body->members.empty());
            removeBodyFromWorld(*e->body);
            bodies.push_back(e->body);
        }
        if (wasStandalone && !e->co) merged.push_back(e->proxy.id);
    }
    std::vector<Event> exits;
    for (size_t i = 0; i < bodies.size(); ++i) {
        rebuildBody(*bodies[i]);
        // A body left without colliders touches nothing from now on.
        if (had[i] && bodies[i]->members.empty()) merged.push_back(bodies[i]->proxy.id);
    }
    for (uint32_t id : merged) {
        auto more = takePairs(id, false);
        exits.insert(exits.end(), more.begin(), more.end());
    }
    deliverEach(exits);
}

}  // namespace engine::physics_internal
