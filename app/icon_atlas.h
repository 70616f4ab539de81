#pragma once
// The game's pictures as one texture: each named picture of picture_sources.h drawn from the colour
// emoji font with FreeType into a cell of an RGBA atlas (its badge, if any, small in the lower right
// corner), uploaded once. Pictures that are a flat colour have no cell.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gl.h"
#include "engine/core/math.h"

namespace client {

/// Straight (not premultiplied) RGBA, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    /// Pixels with any coverage.
    size_t coveredPixels() const;
};

/// The colour emoji font, opened with FreeType at its bitmap size.
class EmojiFont {
public:
    explicit EmojiFont(const std::string& path);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// The glyph of one code point, or nothing when the font has none.
    std::optional<RgbaImage> glyph(char32_t codePoint) const;

private:
    struct Faces;
    std::unique_ptr<Faces> ft_;
    std::string error_;
};

/// Where a picture sits in the atlas, in texture coordinates (v down).
struct AtlasCell {
    engine::Vec2 uv0, uv1;
    float aspect = 1;  ///< width / height of the picture
};

struct AtlasImage {
    RgbaImage image;
    std::map<std::string, AtlasCell, std::less<>> cells;
    std::vector<std::string> missing;  ///< pictures whose glyphs the font lacks
};

/// Draws every glyph picture of the table into one atlas image.
AtlasImage buildAtlasImage(const EmojiFont& font);

/// The atlas on the GPU. Needs a current GL context.
class IconAtlas {
public:
    /// Without the font every picture falls back to its flat colour; `problem` says why.
    explicit IconAtlas(const std::string& fontPath = kDefaultFont);
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    GLuint texture() const { return texture_; }
    const AtlasCell* cell(std::string_view picture) const;
    const std::string& problem() const { return problem_; }

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

private:
    GLuint texture_ = 0;
    std::map<std::string, AtlasCell, std::less<>> cells_;
    std::string problem_;
};

}  // namespace client
