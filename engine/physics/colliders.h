#pragma once
// Collider components. Each uses its object's layer. A collider without a RigidBody on its object is
// static; one on an object below a (non-kinematic) RigidBody follows that body. Triggers report
// overlaps (onTriggerEnter/onTriggerExit) and never push anything.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  ///< local offset of the shape

    /// Call after changing a shape's size at run time (the next step rebuilds the shape).
    void refresh() { ++shapeVersion_; }
    uint32_t shapeVersion() const { return shapeVersion_; }
    /// Lower and upper world-space corners of the shape's bounding box (valid once registered).
    void worldBounds(Vec3& lower, Vec3& upper) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    uint32_t shapeVersion_ = 0;
    uint32_t id_ = 0;  // the physics world's record, 0 while not registered
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    ENGINE_INSPECT(BoxCollider, isTrigger, center, size)
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ENGINE_INSPECT(SphereCollider, isTrigger, center, radius)
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   ///< end to end, including the caps
    int direction = 1;  ///< axis: 0 = x, 1 = y, 2 = z
    ENGINE_INSPECT(CapsuleCollider, isTrigger, center, radius, height, direction)
};

/// Static triangle mesh (floors, odd shapes). Indices are triangles; vertices are local.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    ENGINE_INSPECT(MeshCollider, isTrigger, center)
};

}  // namespace engine
