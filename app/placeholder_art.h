#pragma once
// Placeholder art for named pictures: a soft colour of its own per name, so different pictures read
// apart at a glance and the same picture always looks the same.
#include <string_view>

#include "engine/core/math.h"

namespace client {

/// The picture's own colour (opaque, mid-light), before the image's tint.
engine::Color pictureColor(std::string_view name);
/// Component-wise product (an image's colour tints its picture).
engine::Color tinted(engine::Color a, engine::Color b);
/// Black or white, whichever reads better on the colour.
engine::Color labelColorOn(engine::Color background);

}  // namespace client
