#include "engine/physics/backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine::physics_internal {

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
    // Trigger pairs (two triggers included) report when at least one side moves with a body.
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

bool Backend::regrouped(Proxy& p) {
    if (p.layer == p.object->layer() && p.parent == p.object->parent()) return false;
    p.layer = p.object->layer();
    p.parent = p.object->parent();
    return true;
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
    if (hierarchyEpoch_ != world_.hierarchyEpoch()) {
        // Something changed parent: colliders taken under a body, or out of one, change hands.
        hierarchyEpoch_ = world_.hierarchyEpoch();
        std::vector<ColliderEntry*> moved;
        for (auto& e : colliders_)
            if ((e->co || e->body) && bodyFor(*e->collider) != e->owner) moved.push_back(e.get());
        if (!moved.empty()) replace(moved);
    }
    // Scenery, triggers and colliders of no body: checked every time.
    for (size_t i = 0; i < loose_.size(); ++i) {
        ColliderEntry& e = *loose_[i];
        // Waiting for a body that never came (it was switched off first): place it on its own.
        if (changed(e) || (e.shape && !e.co && !e.body)) rebuildObject(e.collider->object());
    }
    for (ColliderEntry* e : loose_) {
        if (!e->co) continue;
        if (regrouped(e->proxy)) {
            refilter(*e->co, e->proxy);
            if (e->proxy.kind == ProxyKind::Static && e->co->getActivationState() == ISLAND_SLEEPING) {
                // Awake for one step so pairs with sleeping bodies are judged again.
                e->co->forceActivationState(ACTIVE_TAG);
                wokenStatics_.push_back(e->co.get());
            }
        }
        pushStandalone(*e, false);
    }
    // A body asleep where it was left has nothing new to read (field changes reach it when it wakes
    // or at refresh()); one that is awake, kinematic, placed by game code or moved to another layer
    // or parent is checked in full.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& b = *bodies_[i];
        if (!b.awake && !b.touched && !b.kinematic && poseOf(*b.object) == b.pose &&
            b.proxy.layer == b.object->layer() && b.proxy.parent == b.object->parent())
            continue;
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
