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

// The pose of `o` in the frame of its ancestor `body` (the body's scale applied to the position),
// from local transforms only: the body moving leaves it bitwise the same.
Pose relativePose(const Object& o, const Object& body) {
    Vec3 p;
    Quat q = Quat::identity();
    for (const Object* at = &o; at && at != &body; at = at->parent()) {
        p = at->localPosition() + at->localRotation() * scale(at->localScale(), p);
        q = at->localRotation() * q;
    }
    return {scale(body.lossyScale(), p), q.normalized()};
}

}  // namespace

void Backend::add(RigidBody& rb) {
    if (rb.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->proxy.id = nextId_++;
    b->proxy.object = b->proxy.body = b->object = &rb.object();
    b->proxy.velocity = &b->preStepVelocity;
    rb.entry_ = b.get();
    bodies_.push_back(std::move(b));
    rebuildTree(rb.object());  // the colliders below join it too, down to the next body
}

void Backend::remove(RigidBody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    std::vector<Event> exits = takePairs(b->proxy.id, false);
    removeBodyFromWorld(*b);
    std::vector<ColliderEntry*> freed;
    for (auto& e : colliders_) {
        if (e->body != b && e->owner != b) continue;
        e->body = e->owner = nullptr;
        freed.push_back(e.get());
    }
    rb.entry_ = nullptr;
    eraseEntry(bodies_, b);
    replace(freed);  // its colliders become static, or join a body further up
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
    // A member below the body's object that game code moved changes the body's shape.
    auto movedInside = [&b](const ColliderEntry* m) {
        const Object& o = m->collider->object();
        return &o != b.object && (!o.isChildOf(*b.object) || !(relativePose(o, *b.object) == m->relative));
    };
    bool reshaped = p.isKinematic != b.applied.isKinematic ||
                    std::any_of(b.members.begin(), b.members.end(),
                                [&](ColliderEntry* m) { return changed(*m) || movedInside(m); });
    if (reshaped)
        rebuildTree(*b.proxy.object);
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
    // Its colliders on its own object and on objects below it, in hierarchy order.
    collect(o, b.members);
    std::erase_if(b.members, [&b](const ColliderEntry* m) { return m->body != &b; });
    b.proxy.colliders.clear();
    for (ColliderEntry* m : b.members) b.proxy.colliders.push_back(m->collider);

    // Each member's shape frame in the body's pose frame: members below the body's object sit where
    // their object stands relative to it.
    auto frameOf = [&o](ColliderEntry& m) {
        const Object& at = m.collider->object();
        m.relative = &at == &o ? Pose{{}, Quat::identity()} : relativePose(at, o);
        return &at == &o ? m.offset : toBt(m.relative) * m.offset;
    };
    btCollisionShape* shape = &b.empty;
    auto oldCompound = std::move(b.compound);
    b.offset = btTransform::getIdentity();
    if (b.members.size() == 1) {
        shape = b.members[0]->shape.get();
        b.offset = frameOf(*b.members[0]);
    } else if (b.members.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderEntry* m : b.members) b.compound->addChildShape(frameOf(*m), m->shape.get());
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
