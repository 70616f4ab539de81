#pragma once
// The fallback for a picture the icon table does not know: a soft colour of its own per name, so
// different pictures still read apart and the same picture always looks the same.
#include <string_view>

#include "engine/core/math.h"

namespace client {

/// The picture's own colour (opaque, mid-light), before the image's tint.
engine::Color pictureColor(std::string_view name);
/// Component-wise product (an image's colour tints its picture).
engine::Color tinted(engine::Color a, engine::Color b);

}  // namespace client
