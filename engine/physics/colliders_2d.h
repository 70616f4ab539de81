#pragma once
// Trigger shapes in screen space for UI pieces that overlap (a needle over the zones of a wheel).
// They use the object's world x, y (canvas units), z rotation and scale, and report
// onTriggerEnter2D / onTriggerExit2D once per pair when at least one of the two is a trigger.
#include "engine/core/component.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = true;
    Vec2 offset;

    void onEnable() override;
    void onDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{100, 100};
    ENGINE_INSPECT(BoxCollider2D, isTrigger, offset, size)
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50;
    ENGINE_INSPECT(CircleCollider2D, isTrigger, offset, radius)
};

}  // namespace engine
