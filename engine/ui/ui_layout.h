#pragma once
// Where each widget lands on the screen. A canvas scales its reference size to the screen matching
// height: canvas units per pixel = reference height / screen height, so the canvas is always 1080
// units tall and as wide as the screen's aspect makes it (wider screens show more canvas at the
// sides). Every rectangle sits in its parent's: the anchor picks a point of the parent rect, the
// object's local (x, y) offsets the pivot from it, then its local scale and rotation turn and size it
// about the pivot. An object under a canvas without a UiRect takes its parent's rectangle whole.
#include <array>
#include <optional>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Object;

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(float s) { return {s, 0, 0, s, 0, 0}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Empty when the map squashes the plane (a zero scale).
    std::optional<Affine2> inverse() const;
    /// rhs first, then lhs.
    friend Affine2 operator*(const Affine2& lhs, const Affine2& rhs);
};

/// A laid-out rectangle: its size and pivot in canvas units and the map from its own frame (origin
/// at the pivot, canvas units) to screen pixels (origin bottom left, y up).
struct UiBox {
    Vec2 size;
    Vec2 pivot;
    Affine2 toScreen;

    Vec2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 localMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
    /// Screen corners: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners() const;
    Vec2 center() const;
    /// Turn of the rectangle's x axis on screen, degrees counter-clockwise.
    float rotationDegrees() const;
    /// A screen point in this rectangle's frame; empty when the rectangle has no area on screen.
    std::optional<Vec2> toLocal(Vec2 screenPoint) const;
    bool contains(Vec2 screenPoint) const;
};

/// Pixels per canvas unit (matching height).
float canvasScale(Vec2 referenceSize, Vec2 screenSize);
/// The rectangle of a root canvas: the whole screen.
UiBox canvasBox(const Canvas& canvas, Vec2 screenSize);
/// The rectangle of `child` inside its parent's laid-out rectangle.
UiBox childBox(const UiBox& parent, const Object& child);
/// The outermost canvas above or on the object, if any.
Canvas* rootCanvasOf(const Object& object);
/// The object's rectangle, laid out from its root canvas down; empty when it is not under a canvas.
std::optional<UiBox> boxOf(const Object& object, Vec2 screenSize);

}  // namespace engine
