#pragma once
// The physics world: a Bullet world behind a Bullet-free interface. Made on first use by
// world.service<PhysicsWorld>(). Each fixed step it copies transforms that game code changed into the
// simulation, steps it exactly once by the fixed dt, writes moving bodies back to their objects and
// then delivers trigger and contact callbacks (see docs/physics.md).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

class Collider;
class Object;
class World;

namespace physics_internal {
class Backend;
}

/// Layer masks hold one bit per object layer (bit n = layer n).
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t layerBit(int layer) { return 1u << (layer & 31); }

/// Whether a query sees trigger volumes. Queries ignore them unless asked.
enum class TriggerQuery { Ignore, Collide };

struct RayHit {
    Object* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point;          ///< world position of the hit (the contact point for sphere casts)
    Vec3 normal;         ///< surface normal at the hit, unit length
    float distance = 0;  ///< along the ray (for sphere casts: how far the centre travelled)
};

/// World-space triangles; indices come in threes. Each triangle winds so that
/// cross(b - a, c - a) points out of the solid (a floor's top faces have normals with y > 0).
struct StaticGeometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);  ///< default (0, -9.81, 0), metres per second squared

    /// The 32x32 layer collision matrix (symmetric; all pairs collide by default). Affects contacts
    /// and triggers between colliders, not queries (those take a mask).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    /// Copies every transform changed by game code into the simulation now. Queries do this
    /// themselves once after each physics step and once per frame; call it after moving colliders
    /// between two queries of the same frame.
    void syncTransforms();

    /// Closest hit along a ray (direction need not be unit length).
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kAllLayers,
                                  TriggerQuery triggers = TriggerQuery::Ignore);
    /// Every collider along a ray, nearest first, one hit per collider.
    std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Ignore);
    /// Closest hit of a sphere swept from origin; colliders the sphere starts inside are not hit.
    std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Ignore);
    /// Objects whose colliders overlap the box (each object once, in a stable order).
    std::vector<Object*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity(),
                                    uint32_t layerMask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore);
    std::vector<Object*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Ignore);

    /// Triangles of every enabled, non-trigger collider without a rigid body (static scenery) that is
    /// `bakedIntoNavigation`, for baking navigation: boxes as 12 triangles, planes as 2, meshes as they are,
    /// spheres and capsules as their bounding boxes.
    StaticGeometry staticGeometry() const;

    /// For the physics components; opaque to everything else.
    physics_internal::Backend& backend() { return *backend_; }

private:
    std::unique_ptr<physics_internal::Backend> backend_;
};

}  // namespace engine
