// Ray casts, sphere casts and overlaps against the Bullet world.
#include <algorithm>
#include <cmath>

#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

// Ray ends are computed as origin plus direction times length, which an infinite length would turn
// into infinities or NaN. Longer finite distances are cut to this value too.
constexpr float kFarthest = 1e5f;  // stands in for an infinite distance

// The filter shared by the ray, sweep and overlap callbacks. It rejects objects without a Proxy,
// which is why hitOf and Overlaps can use proxyOf without a null check. A mask of 5 has bits 0 and
// 2 set and accepts layers 0 and 2.
bool passes(const btBroadphaseProxy* p, uint32_t mask, TriggerQuery t) {
    const Proxy* proxy = proxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    return proxy && (mask & layerBit(proxy->layer)) && (t == TriggerQuery::Collide || !proxy->trigger);
}

// The child number selects a collider only when there are several. With a single collider it may
// be a triangle number instead, so it is ignored. A child of -1 or out of range falls back to the
// first collider, and an empty list gives null.
Collider* colliderOf(const Proxy& p, int child) {
    if (p.colliders.empty()) return nullptr;
    if (p.colliders.size() > 1 && child >= 0 && child < static_cast<int>(p.colliders.size()))
        return p.colliders[child];
    return p.colliders.front();
}

// Bullet stores the child index of a compound shape in m_triangleIndex, the same field it uses for
// the triangle of a mesh. A plain convex shape passes no info, which gives -1.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

RayHit hitOf(const btCollisionObject* co, int child, const btVector3& point, const btVector3& normal,
             float distance) {
    const Proxy& p = *proxyOf(co);
    // A zero normal is left as it is, since normalizing it would divide by zero.
    btVector3 n = normal.length2() > 0 ? normal.normalized() : normal;
    return {p.object, colliderOf(p, child), fromBt(point), fromBt(n), distance};
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    TriggerQuery triggers;
    int child = -1;
    ClosestRay(const btVector3& a, const btVector3& b, uint32_t m, TriggerQuery t)
        : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // The base class keeps the object but not the shape info, which is valid only during this
        // call. Bullet reports a hit here only if it is closer than the last one, so the final
        // value of child belongs to the closest hit.
        child = childOf(r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct AllRay : btCollisionWorld::AllHitsRayResultCallback {
    uint32_t mask;
    TriggerQuery triggers;
    btAlignedObjectArray<int> children;
    AllRay(const btVector3& a, const btVector3& b, uint32_t m, TriggerQuery t)
        : AllHitsRayResultCallback(a, b), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // The base class appends one entry to its own arrays per call, so children must grow by
        // one here as well to keep index i meaning the same hit in all of them.
        children.push_back(childOf(r.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    uint32_t mask;
    TriggerQuery triggers;
    // Held by reference, so the list must outlive the sweep.
    const std::vector<const btCollisionObject*>& startsInside;
    int child = -1;
    ClosestSweep(const btVector3& a, const btVector3& b, uint32_t m, TriggerQuery t,
                 const std::vector<const btCollisionObject*>& inside)
        : ClosestConvexResultCallback(a, b), mask(m), triggers(t), startsInside(inside) {}
    // Excluding an object here, before it is tested, keeps it from shortening the sweep, so
    // colliders behind it can still be found.
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* co = static_cast<const btCollisionObject*>(p->m_clientObject);
        return passes(p, mask, triggers) &&
               std::find(startsInside.begin(), startsInside.end(), co) == startsInside.end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = childOf(r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Every collision object the probe starts inside.
struct Inside : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*> found;
    explicit Inside(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may pass the probe as either a or b, so the other object has to be picked out by
        // comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // Only real penetration counts, so a collider the sphere merely touches at distance 0 can
        // still be hit. Several contact points with one object add it once.
        if (cp.getDistance() < 0 && std::find(found.begin(), found.end(), other) == found.end())
            found.push_back(other);
        return 0;
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    uint32_t mask;
    TriggerQuery triggers;
    std::vector<Object*> found;
    Overlaps(const btCollisionObject* p, uint32_t m, TriggerQuery t) : probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Points with a gap are dropped, but touching at exactly 0 counts as overlap, unlike in
        // Inside.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Object* o = proxyOf(other)->object;
        // Keeps the order in which objects are first reported, and lists an object once even if
        // several contacts or colliders lead to it.
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
};

// Unit direction and clamped length of a query, or false when it can find nothing.
bool prepare(Vec3 dir, float maxDistance, btVector3& unit, float& length) {
    float len = dir.length();
    // The comparisons are negated so that NaN is rejected along with zero and negative values. On
    // false, unit and length are left unset.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    unit = toBt(dir / len);
    // For direction (0, 0, 2) and an infinite distance, unit becomes (0, 0, 1) and length 1e5.
    length = std::min(maxDistance, kFarthest);
    return true;
}

}  // namespace

std::optional<RayHit> Backend::raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask,
                                       TriggerQuery t) {
    btVector3 unit;
    float length;
    // Checked before syncing, so a query that can find nothing returns without that work.
    if (!prepare(dir, maxDistance, unit, length)) return std::nullopt;
    ensureSynced();
    btVector3 from = toBt(origin), to = from + unit * length;
    ClosestRay cb(from, to, mask, t);
    dynamics_.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // The fraction runs from 0 to 1 over the ray, so a hit at 0.25 of a length of 40 is at
    // distance 10.
    return hitOf(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 cb.m_closestHitFraction * length);
}

std::vector<RayHit> Backend::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask,
                                        TriggerQuery t) {
    btVector3 unit;
    float length;
    if (!prepare(dir, maxDistance, unit, length)) return {};
    ensureSynced();
    btVector3 from = toBt(origin), to = from + unit * length;
    AllRay cb(from, to, mask, t);
    dynamics_.rayTest(from, to, cb);
    std::vector<RayHit> hits;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RayHit h = hitOf(cb.m_collisionObjects[i], cb.children[i], cb.m_hitPointWorld[i],
                         cb.m_hitNormalWorld[i], cb.m_hitFractions[i] * length);
        // A mesh reports every triangle it crosses; keep each collider's nearest.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RayHit& o) {
            // Comparing the collider as well as the object keeps separate hits for different
            // colliders of one object.
            return o.object == h.object && o.collider == h.collider;
        });
        if (same == hits.end())
            hits.push_back(h);
        else if (h.distance < same->distance)
            *same = h;
    }
    // A stable sort leaves hits at equal distances in the order they were first found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RayHit> Backend::sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance,
                                          uint32_t mask, TriggerQuery t) {
    // A zero, negative or NaN radius is treated as a plain ray.
    if (!(radius > 0)) return raycast(origin, dir, maxDistance, mask, t);
    btVector3 unit;
    float length;
    if (!prepare(dir, maxDistance, unit, length)) return std::nullopt;
    ensureSynced();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin) + unit * length);
    // Colliders the sphere starts inside are not hit (the caster's own capsule, say).
    btCollisionObject probe;
    // The probe is never added to the world; contactTest only needs its shape and pose. It must be
    // placed at the start pose and tested before the sweep, because the sweep's filter relies on
    // the finished list.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    Inside inside(&probe);
    dynamics_.contactTest(&probe, inside);
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), mask, t, inside.found);
    dynamics_.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    return hitOf(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 cb.m_closestHitFraction * length);
}

// The caller keeps ownership of the shape, which the probe only points to until this returns.
std::vector<Object*> Backend::overlap(btCollisionShape& shape, const btTransform& at, uint32_t mask,
                                      TriggerQuery t) {
    ensureSynced();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    Overlaps cb(&probe, mask, t);
    dynamics_.contactTest(&probe, cb);
    // A member of a local is not moved on return by itself, so std::move avoids copying the list.
    return std::move(cb.found);
}

}  // namespace engine::physics_internal
