/*
 * Adds one child carrying one shape and returns the child, not the shape, so a caller can hang
 * further parts under it.
 */
#include "scenes/shapes.h"

namespace scenes {

engine::Object& shapeChild(engine::Object& parent, std::string name, engine::ShapeKind kind, engine::Vec3 at,
                           engine::Vec3 size, engine::Color colour) {
    auto& o = parent.createChild(std::move(name));
    o.setLocalPosition(at);
    auto& shape = o.add<engine::Shape>();
    shape.kind = kind;
    shape.size = size;
    shape.color = colour;
    return o;
}

}  // namespace scenes
