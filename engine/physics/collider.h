#pragma once
// 3D colliders. A collider joins the physics world while it is active and enabled. It belongs to
// the nearest RigidBody on its object or above it (down to the next body); without one it is static
// (it still follows its object when game code moves it); with a kinematic one it moves with the
// body; with a dynamic one the body moves the body's object. Shapes scale with the object's lossy
// scale. Field changes take effect at the next physics step or query, or at once with refresh() (on
// a sleeping rigid body: once it wakes or is moved).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody;

namespace physics_internal {
class Backend;
struct ColliderEntry;
}  // namespace physics_internal

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Plane };

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center;  ///< local offset of the shape from the object's origin
    /// Static scenery is baked into navigation meshes (floors, walls, racks). False leaves this
    /// collider out, as a walker's own capsule must be: baked, it would be an obstacle where it stood.
    bool bakedIntoNavigation = true;

    virtual ColliderShape shape() const = 0;
    /// The body this collider is part of: the nearest active, enabled RigidBody on its object or
    /// above it; null for scenery.
    RigidBody* attachedRigidBody() const;
    /// Applies changed fields now rather than at the next step.
    void refresh();

    std::string_view typeName() const override { return "Collider"; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_internal::Backend;
    physics_internal::ColliderEntry* entry_ = nullptr;  // owned by the physics world
};

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();  ///< full extents in local units
    ColliderShape shape() const override { return ColliderShape::Box; }
    std::string_view typeName() const override { return "BoxCollider"; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< scaled by the largest axis of the lossy scale
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    std::string_view typeName() const override { return "SphereCollider"; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   ///< end to end, including both caps
    int direction = 1;  ///< axis of the capsule: 0 = x, 1 = y, 2 = z
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    std::string_view typeName() const override { return "CapsuleCollider"; }
};

/// Static triangle mesh in local coordinates (with a dynamic rigid body it does not collide).
class MeshCollider : public Collider {
public:
    void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    uint32_t meshVersion() const { return version_; }
    ColliderShape shape() const override { return ColliderShape::Mesh; }
    std::string_view typeName() const override { return "MeshCollider"; }

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t version_ = 0;
};

/// A flat floor: a rectangle of size.x by size.y in the object's local x-z plane through center,
/// facing the object's up. Solid for 1 unit below its surface.
class PlaneCollider : public Collider {
public:
    Vec2 size{10, 10};
    ColliderShape shape() const override { return ColliderShape::Plane; }
    std::string_view typeName() const override { return "PlaneCollider"; }
};

}  // namespace engine
