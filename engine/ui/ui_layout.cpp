/*
 * Turns a tree of canvases and rectangles into screen positions by chaining affine maps from the
 * root canvas down. boxOf climbs to the outermost canvas, then recurses through the parents, so
 * each childBox builds on a finished parent box and canvasBox ends the recursion. Hit tests run
 * the same map backwards through inverse. Nothing is cached: a box describes the transforms at the
 * moment of the call.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace engine {

Affine2 operator*(const Affine2& l, const Affine2& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,          l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

std::optional<Affine2> Affine2::inverse() const {
    float det = a * d - b * c;
    // Near zero the two axes have collapsed onto a line or point, and dividing would give huge or
    // infinite terms. contains() reports such a box as missed.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

std::array<Vec2, 4> UiBox::corners() const {
    Vec2 lo = localMin(), hi = localMax();
    return {toScreen.apply(lo), toScreen.apply({hi.x, lo.y}), toScreen.apply(hi),
            toScreen.apply({lo.x, hi.y})};
}

Vec2 UiBox::center() const {
    Vec2 lo = localMin(), hi = localMax();
    return toScreen.apply({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
}

float UiBox::rotationDegrees() const {
    return std::atan2(toScreen.b, toScreen.a) * 180.f / std::numbers::pi_v<float>;
}

std::optional<Vec2> UiBox::toLocal(Vec2 screenPoint) const {
    auto inv = toScreen.inverse();
    if (!inv) return std::nullopt;
    return inv->apply(screenPoint);
}

bool UiBox::contains(Vec2 screenPoint) const {
    auto p = toLocal(screenPoint);
    if (!p) return false;
    Vec2 lo = localMin(), hi = localMax();
    return p->x >= lo.x && p->x <= hi.x && p->y >= lo.y && p->y <= hi.y;
}

float canvasScale(Vec2 referenceSize, Vec2 screenSize) {
    if (referenceSize.y <= 0 || screenSize.y <= 0) return 1;
    return screenSize.y / referenceSize.y;
}

UiBox canvasBox(const Canvas& canvas, Vec2 screenSize) {
    float s = canvasScale(canvas.referenceSize, screenSize);
    // On a 1600 x 720 screen with a 1920 x 1080 reference, s is 2/3 and the box is 2400 x 1080
    // units.
    return {{screenSize.x / s, screenSize.y / s}, {0, 0}, Affine2::scaling(s)};
}

UiBox childBox(const UiBox& parent, const Object& child) {
    const UiRect* rect = child.get<UiRect>();
    if (!rect) return parent;
    Vec2 lo = parent.localMin();
    Vec3 p = child.localPosition();
    // The parent's origin is its pivot, so anchors count from localMin. With a parent 200 wide,
    // pivot 0.5, anchor 1 and p.x -10, the origin is -100 + 200 - 10 = 90.
    Vec2 origin{lo.x + rect->anchor.x * parent.size.x + p.x, lo.y + rect->anchor.y * parent.size.y + p.y};
    // The rotation's axes seen face-on: a turn about z spins the rect, a turn about y flips it.
    Quat q = child.localRotation();
    Vec3 s = child.localScale();
    Vec3 xAxis = q * Vec3{s.x, 0, 0};
    Vec3 yAxis = q * Vec3{0, s.y, 0};
    Affine2 local{xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    return {rect->size, rect->pivot, parent.toScreen * local};
}

Canvas* rootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    for (const Object* o = &object; o; o = o->parent())
        if (Canvas* c = o->get<Canvas>()) root = c;
    return root;
}

std::optional<UiBox> boxOf(const Object& object, Vec2 screenSize) {
    Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    if (&canvas->object() == &object) return canvasBox(*canvas, screenSize);
    // Both dereferences hold: the canvas found lies strictly above the object, so a parent exists
    // and finds the same canvas.
    UiBox parent = *boxOf(*object.parent(), screenSize);
    return childBox(parent, object);
}

}  // namespace engine
