#pragma once
// 2D shapes for screen-space pieces (canvas units). On a UI piece (an object under a canvas) a shape
// follows the rectangle as it is drawn: `offset` from the rectangle's pivot, sizes in its units,
// turned and scaled with it. Elsewhere it is placed by its object's world x, y, z rotation and x-y
// lossy scale. Every fixed step the enabled 2D shapes are tested against each other; pairs in
// which at least one is a trigger get onTriggerEnter2D / onTriggerExit2D once each on both objects.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_internal {
class Backend;
}

enum class Collider2DShape { Box, Circle };

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset;
    bool isTrigger = false;

    virtual Collider2DShape shape() const = 0;
    std::string_view typeName() const override { return "Collider2D"; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_internal::Backend;
    bool registered_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    Collider2DShape shape() const override { return Collider2DShape::Box; }
    std::string_view typeName() const override { return "BoxCollider2D"; }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Collider2DShape shape() const override { return Collider2DShape::Circle; }
    std::string_view typeName() const override { return "CircleCollider2D"; }
};

}  // namespace engine
