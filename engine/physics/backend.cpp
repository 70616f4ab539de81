#include "engine/physics/backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine::physics_internal {

namespace {

constexpr int kGroup = 1, kMask = -1;  // pair filtering happens in Backend::Filter

Vec3 absScale(const Object& o) {
    Vec3 s = o.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

BodyParams paramsOf(const RigidBody& rb) {
    return {rb.mass, rb.useGravity, rb.isKinematic, rb.drag, rb.angularDrag, rb.constraints};
}

// Linear drag per second as a per-step velocity factor 1 / (1 + drag * dt), in Bullet's form
// v *= (1 - damping)^dt.
float bulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1 - std::pow(1 + drag * dt, -1 / dt), 0.f, 1.f);
}

void eraseEntry(auto& list, const auto* entry) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == entry; });
    if (it != list.end()) list.erase(it);  // keep order: it decides the order of Bullet operations
}

}  // namespace

bool Backend::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && backend->pairAllowed(*a, *b);
}

Backend::Backend(World& world) : world_(world) {
    layerMatrix_.fill(~0u);
    filter_.backend = this;
    dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Sleeping and static objects keep their bounds: whatever moves them here updates them.
    dynamics_.setForceUpdateAllAabbs(false);
    dynamics_.setGravity(toBt(gravity_));
}

Backend::~Backend() {
    // Components normally leave first; take out whatever is still in the world before it goes.
    for (auto& c : characters_) {
        if (c->co) dynamics_.removeCollisionObject(c->co.get());
        c->cc->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        removeBodyFromWorld(*b);
        b->rb->entry_ = nullptr;
    }
    for (auto& e : colliders_) {
        if (e->co) dynamics_.removeCollisionObject(e->co.get());
        e->collider->entry_ = nullptr;
    }
    for (auto& e : colliders2D_) e.collider->registered_ = false;
}

float Backend::fixedDt() const { return world_.config().fixedDeltaTime; }

bool Backend::pairAllowed(const Proxy& a, const Proxy& b) const {
    // Parts of one hierarchy never interact (a trigger on a body, a held item's pieces).
    if (a.object == b.object || a.object->isChildOf(*b.object) || b.object->isChildOf(*a.object))
        return false;
    if (!layersCollide(a.layer, b.layer)) return false;
    if (a.trigger && b.trigger) return false;
    if (a.trigger || b.trigger) return a.kind != ProxyKind::Static || b.kind != ProxyKind::Static;
    return a.kind == ProxyKind::Dynamic || b.kind == ProxyKind::Dynamic;
}

void Backend::setGravity(Vec3 g) {
    gravity_ = g;
    dynamics_.setGravity(toBt(g));
    for (auto& b : bodies_)
        if (b->body && b->applied.useGravity && !b->applied.isKinematic) b->body->setGravity(toBt(g));
}

void Backend::setLayerCollision(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    refilterAll_ = true;
}

// ---- colliders -----------------------------------------------------------------------------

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
            k.meshVersion = static_cast<const MeshCollider&>(c).meshVersion();
            break;
    }
    return k;
}

void Backend::buildShape(ColliderEntry& e) {
    const ShapeKey& k = e.key;
    const Vec3 s = k.scale;
    btVector3 extra(k.shape == ColliderShape::Plane ? btVector3(0, -0.5f, 0) : btVector3(0, 0, 0));
    e.offset = btTransform(btQuaternion::getIdentity(), toBt(scale(k.center, s)) + extra);
    e.built = true;
    e.shape.reset();  // before the mesh it may point into
    e.mesh.reset();
    ShapeKey shared = k;
    shared.center = {};
    if (k.shape != ColliderShape::Mesh) {
        for (auto& [key, weak] : shapes_)
            if (key == shared)
                if ((e.shape = weak.lock())) return;
    }
    auto box = [](Vec3 half) {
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
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
                mesh->addTriangle(toBt(scale(v[idx[i]], s)), toBt(scale(v[idx[i + 1]], s)),
                                  toBt(scale(v[idx[i + 2]], s)), true);
            }
            if (mesh->getNumTriangles() == 0) {
                e.shape.reset();
            } else {
                e.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                e.mesh = std::move(mesh);
            }
            break;
        }
    }
    if (k.shape != ColliderShape::Mesh && e.shape) {
        std::erase_if(shapes_, [](auto& entry) { return entry.second.expired(); });
        shapes_.emplace_back(shared, e.shape);
    }
}

BodyEntry* Backend::bodyFor(const Collider& c) const {
    RigidBody* rb = c.object().get<RigidBody>();
    return rb ? rb->entry_ : nullptr;
}

void Backend::place(ColliderEntry& e) {
    BodyEntry* b = bodyFor(*e.collider);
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
    BodyEntry* b = bodyFor(*e.collider);
    e.proxy.object = &o;
    e.proxy.trigger = e.trigger;
    e.proxy.layer = o.layer();
    e.proxy.kind = !b ? ProxyKind::Static : b->rb->isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
    e.proxy.velocity = b ? &b->preStepVelocity : nullptr;
    e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(e.shape.get());
    int flags = e.proxy.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.co->setCollisionFlags(flags);
    // Static scenery sleeps like Bullet's own static bodies, so resting bodies cost nothing.
    e.co->forceActivationState(e.proxy.kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    e.co->setUserPointer(&e.proxy);
    e.pose = poseOf(o);
    e.co->setWorldTransform(toBt(e.pose) * e.offset);
    dynamics_.addCollisionObject(e.co.get(), kGroup, kMask);
    if (e.proxy.kind != ProxyKind::Static) followers_.push_back(&e);
}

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
    // A rigid body about to join (the two were added together) takes the collider in when it does;
    // entering the world as scenery first would only be undone.
    RigidBody* rb = c.object().get<RigidBody>();
    if (rb && !rb->entry_ && rb->isActiveAndEnabled()) {
        entry.key = keyOf(c);
        entry.trigger = c.isTrigger;
        buildShape(entry);
        loose_.push_back(&entry);
        entry.loose = true;
        return;
    }
    rebuildObject(c.object());
}

void Backend::remove(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    std::vector<Event> exits;
    if (e->co) exits = takePairs(e->proxy.id, false);
    BodyEntry* b = e->body;
    if (b) removeBodyFromWorld(*b);
    unplace(*e);
    c.entry_ = nullptr;
    if (e->loose) std::erase(loose_, e);
    eraseEntry(colliders_, e);
    if (b) {
        rebuildObject(c.object());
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
    BodyEntry* b = rb ? rb->entry_ : nullptr;
    std::vector<ColliderEntry*> list;
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->entry_) list.push_back(c->entry_);
    if (b) removeBodyFromWorld(*b);
    std::vector<uint32_t> merged;  // standalone proxies that now belong to the body
    for (ColliderEntry* e : list) {
        const bool wasStandalone = e->co != nullptr;
        unplace(*e);
        ShapeKey key = keyOf(*e->collider);
        if (!e->built || !(key == e->key)) {
            e->key = key;
            buildShape(*e);
        }
        e->trigger = e->collider->isTrigger;
        place(*e);
        if (wasStandalone && !e->co) merged.push_back(e->proxy.id);
    }
    if (b) rebuildBody(*b);
    std::vector<Event> exits;
    for (uint32_t id : merged) {
        auto more = takePairs(id, false);
        exits.insert(exits.end(), more.begin(), more.end());
    }
    deliverEach(exits);
}

// ---- rigid bodies --------------------------------------------------------------------------

void Backend::add(RigidBody& rb) {
    if (rb.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->proxy.id = nextId_++;
    b->proxy.object = b->object = &rb.object();
    b->proxy.velocity = &b->preStepVelocity;
    rb.entry_ = b.get();
    bodies_.push_back(std::move(b));
    rebuildObject(rb.object());
}

void Backend::remove(RigidBody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    std::vector<Event> exits = takePairs(b->proxy.id, false);
    removeBodyFromWorld(*b);
    for (auto& e : colliders_)
        if (e->body == b) e->body = nullptr;
    rb.entry_ = nullptr;
    eraseEntry(bodies_, b);
    rebuildObject(rb.object());  // its colliders become static
    deliverEach(exits);
}

void Backend::refresh(RigidBody& rb) {
    if (!rb.entry_) return;
    checkBody(*rb.entry_);
    pushBody(*rb.entry_);
}

bool Backend::changed(const ColliderEntry& e) const {
    return e.collider->isTrigger != e.trigger || !(keyOf(*e.collider) == e.key);
}

void Backend::checkBody(BodyEntry& b) {
    BodyParams p = paramsOf(*b.rb);
    bool reshaped =
        p.isKinematic != b.applied.isKinematic ||
        std::any_of(b.members.begin(), b.members.end(), [&](ColliderEntry* m) { return changed(*m); });
    if (reshaped)
        rebuildObject(*b.proxy.object);
    else if (!(p == b.applied))
        applyParams(b);
    if (b.inWorld && b.proxy.layer != b.proxy.object->layer()) {
        b.proxy.layer = b.proxy.object->layer();
        refilter(*b.body, b.proxy);
    }
}

void Backend::rebuildBody(BodyEntry& b) {
    removeBodyFromWorld(b);
    Object& o = *b.proxy.object;
    b.members.clear();
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->entry_ && c->entry_->body == &b)
            b.members.push_back(c->entry_);
    b.proxy.colliders.clear();
    for (ColliderEntry* m : b.members) b.proxy.colliders.push_back(m->collider);

    btCollisionShape* shape = &b.empty;
    auto oldCompound = std::move(b.compound);
    b.offset = btTransform::getIdentity();
    if (b.members.size() == 1) {
        shape = b.members[0]->shape.get();
        b.offset = b.members[0]->offset;
    } else if (b.members.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderEntry* m : b.members) b.compound->addChildShape(m->offset, m->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.bullet = b.body.get();
        b.body->setUserPointer(&b.proxy);
        b.body->setSleepingThresholds(0.8f, 1.0f);
    } else {
        b.body->setCollisionShape(shape);
    }
    applyParams(b);
    b.pose = poseOf(o);
    btTransform t = toBt(b.pose) * b.offset;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    addBodyToWorld(b);
}

void Backend::applyParams(BodyEntry& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.applied = paramsOf(rb);
    b.kinematic = rb.isKinematic;
    b.proxy.layer = b.proxy.object->layer();
    b.proxy.kind = rb.isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
    uint32_t f = rb.constraints;
    body.setLinearFactor(
        btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
    if (rb.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
        return;
    }
    float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (b.members.empty())
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    if (body.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) {
        // Handed to the simulation at rest: the speed Bullet derived from kinematic moves is not its own.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(bulletDamping(rb.drag, fixedDt()), bulletDamping(rb.angularDrag, fixedDt()));
}

void Backend::addBodyToWorld(BodyEntry& b) {
    if (b.inWorld) return;
    dynamics_.addRigidBody(b.body.get(), kGroup, kMask);
    b.inWorld = true;
}

void Backend::removeBodyFromWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    dynamics_.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---- transforms ----------------------------------------------------------------------------

void Backend::refilter(btCollisionObject& co, const Proxy&) {
    // Pairs are filtered when they form: leave and rejoin so every pair is judged again.
    if (auto* body = btRigidBody::upcast(&co)) {
        dynamics_.removeRigidBody(body);
        dynamics_.addRigidBody(body, kGroup, kMask);
    } else {
        dynamics_.removeCollisionObject(&co);
        dynamics_.addCollisionObject(&co, kGroup, kMask);
    }
}

void Backend::pushStandalone(ColliderEntry& e, bool force) {
    Pose now = poseOf(*e.proxy.object);
    if (!force && now == e.pose) return;
    e.pose = now;
    e.co->setWorldTransform(toBt(now) * e.offset);
    dynamics_.updateSingleAabb(e.co.get());
    if (e.proxy.kind == ProxyKind::Static && e.co->getActivationState() == ISLAND_SLEEPING) {
        // Awake for one step so bodies resting against it notice the move.
        e.co->forceActivationState(ACTIVE_TAG);
        wokenStatics_.push_back(e.co.get());
    }
}

void Backend::pushBody(BodyEntry& b) {
    if (!b.inWorld) return;
    Pose now = poseOf(*b.proxy.object);
    if (now == b.pose) return;
    b.pose = now;
    b.touched = true;
    btTransform t = toBt(now) * b.offset;
    b.body->setWorldTransform(t);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its velocity
    // from the two, so what it pushes gets pushed along rather than only shoved out.
    if (!b.applied.isKinematic) {
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);  // game code placed a dynamic body
    }
    dynamics_.updateSingleAabb(b.body.get());
}

void Backend::writeBack(BodyEntry& b) {
    b.awake = b.inWorld && b.bullet->isActive();
    b.touched = false;
    if (!b.awake) b.preStepVelocity.setZero();  // asleep: standing still
    if (!b.awake || b.kinematic) return;
    Object& o = *b.object;
    btTransform t = b.body->getWorldTransform() * b.offset.inverse();
    o.setPosition(fromBt(t.getOrigin()));
    o.setRotation(fromBt(t.getRotation()));
    b.pose = poseOf(o);
}

void Backend::syncAll() {
    if (refilterAll_) {
        refilterAll_ = false;
        for (auto& e : colliders_)
            if (e->co) refilter(*e->co, e->proxy);
        for (auto& b : bodies_)
            if (b->inWorld) refilter(*b->body, b->proxy);
        for (auto& c : characters_) refilter(*c->co, c->proxy);
    }
    // Scenery, triggers and colliders of no body: checked every time.
    for (size_t i = 0; i < loose_.size(); ++i) {
        ColliderEntry& e = *loose_[i];
        // Waiting for a body that never came (it was switched off first): place it on its own.
        if (changed(e) || (e.shape && !e.co && !e.body)) rebuildObject(e.collider->object());
    }
    for (ColliderEntry* e : loose_) {
        if (!e->co) continue;
        if (e->proxy.layer != e->proxy.object->layer()) {
            e->proxy.layer = e->proxy.object->layer();
            refilter(*e->co, e->proxy);
        }
        pushStandalone(*e, false);
    }
    // A body asleep where it was left has nothing new to read (field changes reach it when it wakes
    // or at refresh()); one that is awake, kinematic or placed by game code is checked in full.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& b = *bodies_[i];
        if (!b.awake && !b.touched && !b.kinematic && poseOf(*b.object) == b.pose) continue;
        checkBody(b);
        BodyEntry& now = *bodies_[i];  // checking may have rebuilt it
        pushBody(now);
        now.preStepVelocity = now.inWorld ? now.body->getLinearVelocity() : btVector3(0, 0, 0);
    }
    for (auto& c : characters_) pushCharacter(*c);
    syncedFrame_ = world_.time().frameCount;
    syncedStep_ = stepCount_;
}

void Backend::ensureSynced() {
    if (syncedFrame_ != world_.time().frameCount || syncedStep_ != stepCount_) syncAll();
}

void Backend::step(float dt) {
    syncAll();  // also notes the velocities contacts report
    // No substeps: our own fixed loop gives the step, so Bullet neither drops nor interpolates time.
    dynamics_.stepSimulation(dt, 0, dt);
    for (btCollisionObject* co : wokenStatics_) co->forceActivationState(ISLAND_SLEEPING);
    wokenStatics_.clear();
    for (auto& b : bodies_) writeBack(*b);
    for (ColliderEntry* e : followers_) pushStandalone(*e, false);
    scanPairs();
    scan2D();
    ++stepCount_;
    deliverAll();
}

}  // namespace engine::physics_internal
