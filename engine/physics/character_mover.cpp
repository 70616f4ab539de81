// The character capsule: a kinematic capsule moved by sweeps (step up, slide along walls, settle down).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

const btVector3 kUp(0, 1, 0);

// True for the same object and for an ancestor and its descendant, in either order. Siblings under
// one parent are not related and still block each other.
bool related(const Object& a, const Object& b) { return &a == &b || a.isChildOf(b) || b.isChildOf(a); }

// Closest blocking hit of the capsule, ignoring itself, triggers, layers it does not collide with,
// its own hierarchy and surfaces it moves away from (so it can leave a floor it rests on).
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const Backend& backend;
    const Proxy& self;
    btVector3 motion;
    Sweep(const btVector3& a, const btVector3& b, const Backend& be, const Proxy& s)
        : ClosestConvexResultCallback(a, b), backend(be), self(s), motion(b - a) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* o = proxyOf(static_cast<btCollisionObject*>(p->m_clientObject));
        return o && o != &self && !o->trigger && backend.layersCollide(self.layer, o->layer) &&
               !related(*self.object, *o->object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning before the base class call leaves the closest fraction as it was, so a surface
        // further along can still become the hit. A surface parallel to the motion gives 0 and is
        // skipped too.
        if (n.dot(motion) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// How far the capsule sits inside other colliders, as one push out.
struct Penetration : btCollisionWorld::ContactResultCallback {
    const Backend& backend;
    const Proxy& self;
    const btCollisionObject* co;
    btVector3 push{0, 0, 0};
    Penetration(const Backend& be, const Proxy& s, const btCollisionObject* c)
        : backend(be), self(s), co(c) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* o = proxyOf(static_cast<btCollisionObject*>(p->m_clientObject));
        return o && o != &self && !o->trigger && backend.layersCollide(self.layer, o->layer) &&
               !related(*self.object, *o->object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        // Bullet's normal points from B towards A, so it is flipped when the capsule is B: out
        // points away from the other collider either way.
        btVector3 out = a->getCollisionObject() == co ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Keeps the largest push per axis instead of adding them up, so several contacts with one
        // floor lift the capsule once: depths 0.10 and 0.08 straight up give 0.10, not 0.18.
        for (int i = 0; i < 3; ++i) {
            float d = out[i] * depth;
            if (std::fabs(d) > std::fabs(push[i])) push[i] = d;
        }
        return 0;
    }
};

struct Hit {
    bool hit = false;
    // From sweep() this is the distance to the hit; advance() overwrites it with the distance
    // really travelled.
    float distance = 0;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

}  // namespace

void Backend::add(CharacterController& cc) {
    if (cc.entry_) return;
    auto e = std::make_unique<CharacterEntry>();
    e->cc = &cc;
    e->proxy.id = nextId_++;
    e->proxy.object = &cc.object();
    e->proxy.kind = ProxyKind::Character;
    e->proxy.layer = cc.object().layer();
    e->proxy.parent = cc.object().parent();
    e->co = std::make_unique<btCollisionObject>();
    e->co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    e->co->forceActivationState(DISABLE_DEACTIVATION);
    e->co->setUserPointer(&e->proxy);
    cc.entry_ = e.get();
    // Taken before the pointer is moved into the list; the entry itself stays where it is on the
    // heap, so the reference holds.
    CharacterEntry& ref = *e;
    characters_.push_back(std::move(e));
    pushCharacter(ref);
}

void Backend::remove(CharacterController& cc) {
    CharacterEntry* e = cc.entry_;
    if (!e) return;
    std::vector<Event> exits = takePairs(e->proxy.id, false);
    // The shape is first built just before the object joins the world, so having one means the
    // object is in it.
    if (e->shape) dynamics_.removeCollisionObject(e->co.get());
    cc.entry_ = nullptr;
    for (auto it = characters_.begin(); it != characters_.end(); ++it)
        if (it->get() == e) {
            characters_.erase(it);
            break;
        }
    deliverEach(exits);
}

void Backend::pushCharacter(CharacterEntry& e) {
    CharacterController& cc = *e.cc;
    Object& o = cc.object();
    Vec3 s = o.lossyScale();
    float r = std::max(cc.radius * std::max(std::fabs(s.x), std::fabs(s.z)), 1e-3f);
    // At least two radii, so the cylinder between the caps never gets a negative length: radius
    // 0.5 with height 0.6 becomes a sphere of height 1.
    float h = std::max(cc.height * std::fabs(s.y), 2 * r);
    bool reshape = !e.shape || r != e.radius || h != e.height;
    // Called on its own line rather than inside the condition below, where a reshape would
    // short-circuit it and leave the new layer and parent untaken.
    bool relayer = regrouped(e.proxy);
    if (reshape || relayer) {
        // Leaving and joining again makes Bullet judge the object's pairs afresh with the new
        // shape, layer and parent.
        if (e.shape) dynamics_.removeCollisionObject(e.co.get());
        if (reshape) {
            e.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
            e.co->setCollisionShape(e.shape.get());
            e.radius = r;
            e.height = h;
        }
        e.co->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(o.transformPoint(cc.center))));
        dynamics_.addCollisionObject(e.co.get(), kGroup, kMask);
        e.pose = poseOf(o);
        return;
    }
    Pose now = poseOf(o);
    if (now == e.pose) return;
    e.pose = now;
    e.co->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(o.transformPoint(cc.center))));
    dynamics_.updateSingleAabb(e.co.get());
}

CollisionFlags Backend::move(CharacterController& cc, Vec3 displacement) {
    CharacterEntry* e = cc.entry_;
    if (!e) return kCollidedNone;
    ensureSynced();
    pushCharacter(*e);
    Object& o = cc.object();
    const btVector3 start = toBt(o.transformPoint(cc.center));
    const float skin = std::max(cc.skinWidth, 1e-3f);
    // Least upward part of a walkable surface's normal: a limit of 45 degrees gives about 0.707,
    // so a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not.
    const float walkable = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * std::numbers::pi_v<float> / 180);
    btVector3 pos = start;
    uint32_t flags = kCollidedNone;

    auto sweep = [&](const btVector3& from, const btVector3& motion) {
        Hit h;
        float len = motion.length();
        if (len < 1e-7f) return h;
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + motion);
        Sweep cb(a.getOrigin(), b.getOrigin(), *this, e->proxy);
        dynamics_.convexSweepTest(e->shape.get(), a, b, cb);
        if (cb.hasHit())
            h = {true, cb.m_closestHitFraction * len, cb.m_hitNormalWorld.normalized(), cb.m_hitPointWorld};
        return h;
    };
    // Moves along motion up to the first hit, stopping skin short of it.
    auto advance = [&](const btVector3& motion) {
        Hit h = sweep(pos, motion);
        float len = motion.length();
        if (len < 1e-7f) return h;
        // A hit at 0.5 with a skin of 0.02 travels 0.48. One closer than the skin travels 0, never
        // backwards.
        float travel = h.hit ? std::max(0.f, h.distance - skin) : len;
        pos += motion / len * travel;
        h.distance = travel;
        return h;
    };

    // Pushed out of anything that moved into it (or that it grew into).
    {
        // The contact test reads the object's own transform, so that must be at pos first. start
        // is left alone, which makes the push part of the reported displacement and velocity.
        e->co->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        Penetration pen(*this, e->proxy, e->co.get());
        dynamics_.contactTest(e->co.get(), pen);
        pos += pen.push;
    }

    btVector3 horizontal(displacement.x, 0, displacement.z);
    const float vertical = displacement.y;
    float climbed = 0;
    if (vertical > 0 && advance(kUp * vertical).hit) flags |= kCollidedAbove;
    // Only a character that stood on ground and is not rising gets lifted. A low ceiling can cut
    // the lift short, so climbed keeps the real distance for settling to take back.
    if (cc.grounded_ && vertical <= 0 && horizontal.length2() > 1e-12f && cc.stepOffset > 0)
        climbed = advance(kUp * cc.stepOffset).distance;

    // Slide along walls; steep faces count as walls so the capsule never climbs them.
    btVector3 remaining = horizontal;
    for (int i = 0; i < 4 && remaining.length2() > 1e-12f; ++i) {
        Hit h = advance(remaining);
        if (!h.hit) break;
        // What is left of the motion, including the skin that advance() held back.
        btVector3 rest = remaining.normalized() * std::max(0.f, remaining.length() - h.distance);
        btVector3 n = h.normal;
        if (n.y() < walkable) {
            flags |= kCollidedSides;
            // Flattened so that sliding along a steep face stays horizontal. A ceiling's normal
            // has next to nothing left after this, and the slide ends there. A walkable normal
            // keeps its tilt, which carries the motion up the slope.
            n.setY(0);
            if (n.length2() < 1e-8f) break;
            n.normalize();
        }
        // Takes out the part that goes into the surface: a rest of (1, 0, 0) against the normal
        // (-0.707, 0, 0.707) becomes (0.5, 0, 0.5).
        remaining = rest - n * rest.dot(n);
        if (remaining.dot(horizontal) <= 0) break;  // pushed back: a corner
    }

    // Settle: back down by what it climbed plus the requested fall, probing a little further for ground.
    const float down = climbed + std::max(0.f, -vertical);
    // A resting capsule hovers one skin above the floor, so with down at 0 a probe of two skins
    // still finds it and the character stays grounded.
    const float probe = down + 2 * skin;
    Hit g = sweep(pos, -kUp * probe);
    bool grounded = false;
    if (g.hit) {
        // Capped at down, so the extra probe length detects ground without pulling the capsule to
        // it. Climbing a 0.2 step with a 0.3 lift and a 0.02 skin: the feet go from 0.02 to 0.32,
        // the step's top is 0.12 below, and a drop of 0.10 leaves them at 0.22.
        float drop = std::min(down, std::max(0.f, g.distance - skin));
        pos -= kUp * drop;
        // Resting on the edge of a step (or a ledge) it stood on or is climbing counts as ground: the
        // edge's normal is tilted, the surface behind it is not.
        const float feet = start.y() - e->height / 2;
        // feet comes from start, before the lift, so the contact's height is measured from where
        // the character stood.
        const bool edge = (climbed > 0 || cc.grounded_) && g.point.y() <= feet + cc.stepOffset + skin;
        if (g.normal.y() >= walkable || edge) {
            grounded = true;
            flags |= kCollidedBelow;
        } else {
            flags |= kCollidedSides;
            btVector3 slide = -kUp - g.normal * (-kUp).dot(g.normal);  // down the steep face
            // Only the part of the fall not yet used is spent sliding.
            float rest = down - drop;
            if (rest > 0 && slide.length2() > 1e-8f) advance(slide.normalized() * rest);
        }
    } else {
        pos -= kUp * down;
    }

    Vec3 moved = fromBt(pos - start);
    // Added as a difference because pos is the capsule's middle, not the object's origin.
    o.setPosition(o.position() + moved);
    float dt = world_.time().deltaTime;
    cc.velocity_ = dt > 0 ? moved / dt : Vec3{};
    cc.grounded_ = grounded;
    cc.flags_ = static_cast<CollisionFlags>(flags);
    // Recorded so that the next pushCharacter() does not take this move for a new pose to push.
    e->pose = poseOf(o);
    e->co->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(o.transformPoint(cc.center))));
    dynamics_.updateSingleAabb(e->co.get());
    return cc.flags_;
}

}  // namespace engine::physics_internal
