#pragma once
// Where each named picture of the game comes from: one or two glyphs of the colour emoji font
// (a main picture and a small badge in its lower right corner, so "dog food" reads as a tin with a
// dog), or a flat colour for pictures that are only a shade (tab backgrounds). docs/assets.md lists
// the sources and their licences.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

struct PictureSource {
    std::string_view name;
    char32_t glyph = 0;  ///< 0: a flat colour only
    char32_t badge = 0;  ///< 0: no badge
    engine::Color swatch{1, 1, 1, 1};
    bool warm = false;  ///< red and blue swapped: the font's blue fish as a goldfish
};

/// Every picture the game names, in one table.
const std::vector<PictureSource>& pictureSources();
std::optional<PictureSource> pictureSource(std::string_view name);

}  // namespace client
