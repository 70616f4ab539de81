#pragma once
// Figures and scenery built of the engine's simple shapes.
#include <string>

#include "engine/core/object.h"
#include "engine/render/shape.h"

namespace scenes {

/// A child of `parent` at `at` (local) with a shape of that kind, size and colour.
engine::Object& shapeChild(engine::Object& parent, std::string name, engine::ShapeKind kind, engine::Vec3 at,
                           engine::Vec3 size, engine::Color colour);

}  // namespace scenes
