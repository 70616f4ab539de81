// Rigid bodies in Bullet: their colliders as one shape, their fields as Bullet's settings.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

// Linear drag per second as a per-step velocity factor 1 / (1 + drag * dt), in Bullet's form
// v *= (1 - damping)^dt.
float bulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1 - std::pow(1 + drag * dt, -1 / dt), 0.f, 1.f);
}

}  // namespace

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
    // Read before applying fields, which take the layer in without re-judging the pairs.
    const bool relayered = regrouped(b.proxy);
    bool reshaped =
        p.isKinematic != b.applied.isKinematic ||
        std::any_of(b.members.begin(), b.members.end(), [&](ColliderEntry* m) { return changed(*m); });
    if (reshaped)
        rebuildObject(*b.proxy.object);
    else if (!(p == b.applied))
        applyParams(b);
    if (b.inWorld && relayered && !reshaped) {  // a rebuilt body joined again already
        refilter(*b.body, b.proxy);
        b.body->activate(true);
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
    b.proxy.parent = b.proxy.object->parent();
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

}  // namespace engine::physics_internal
