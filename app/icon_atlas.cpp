/*
 * Draws the game's pictures from a colour emoji font into one texture and keeps where each lies in
 * it. EmojiFont turns a code point into an RGBA image, buildAtlasImage places these images, with
 * badges, in a grid, and IconAtlas uploads the result and looks cells up by picture name. The font
 * is needed only while the atlas is built. A picture that cannot be drawn is named in the problem
 * text and has no cell, while the others still work.
 */
#include "app/icon_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "app/picture_sources.h"

namespace client {

namespace {

constexpr int kCell = 136;    ///< the font's bitmaps are 136 x 128; one square cell each
constexpr int kPadding = 16;  ///< so the smaller mipmaps do not bleed into their neighbours
constexpr float kBadgeScale = 0.55f;

/// `src` scaled by `scale` (box filter) and laid over `dst` with its top left at (x, y).
void blend(RgbaImage& dst, const RgbaImage& src, int x0, int y0, float scale) {
    // At least one pixel remains however small the scale; 136 pixels at 0.55 become 75.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.width) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.height) * scale)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int dx = x0 + x, dy = y0 + y;
            // Whatever falls outside the target is cut off, so x0 and y0 may be negative.
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            // Average the source pixels this one covers, weighted by alpha so edges do not darken.
            int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
            // Shrinking 128 rows to 70, row 1 averages source rows 1 and 2. When enlarging, the
            // max still leaves one row to read.
            int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const uint8_t* p = src.at(sx, sy);
                    float pa = p[3] / 255.f;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            // Nothing to lay down here, and going on would divide by zero below.
            if (a <= 0) continue;
            // Opacity is averaged over all n pixels, but colour is divided by the alpha sum, so
            // clear pixels thin the edge without tinting it.
            float srcA = a / static_cast<float>(n);
            uint8_t* q = dst.at(dx, dy);
            // The usual "over" rule: a half-opaque 200 over an opaque 100 gives 150 and stays
            // opaque.
            float dstA = q[3] / 255.f, outA = srcA + dstA * (1 - srcA);
            auto mix = [&](float s, uint8_t d) {
                return static_cast<uint8_t>(
                    std::clamp((s / a * srcA + d * dstA * (1 - srcA)) / outA, 0.f, 255.f));
            };
            q[0] = mix(r, q[0]), q[1] = mix(g, q[1]), q[2] = mix(b, q[2]);
            q[3] = static_cast<uint8_t>(std::lround(outA * 255));
        }
    }
}

}  // namespace

size_t RgbaImage::coveredPixels() const {
    size_t n = 0;
    // Starts at byte 3 and goes in fours, so it looks at the alpha bytes alone.
    for (size_t i = 3; i < pixels.size(); i += 4) n += pixels[i] > 0;
    return n;
}

// Owns the FreeType handles. The face is released before the library, since closing the library
// destroys the faces it still holds. Both may be null when the start failed partway.
struct EmojiFont::Faces {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Faces() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// A failure is kept in error_ instead of thrown, and Faces releases whatever had been opened by
// then.
EmojiFont::EmojiFont(const std::string& path) : ft_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&ft_->library) != 0) {
        error_ = "FreeType did not start";
        return;
    }
    if (FT_New_Face(ft_->library, path.c_str(), 0, &ft_->face) != 0) {
        error_ = "cannot open the emoji font " + path;
        return;
    }
    // A colour bitmap font has fixed sizes only: take the first (and only) one.
    if (ft_->face->num_fixed_sizes < 1 || FT_Select_Size(ft_->face, 0) != 0)
        error_ = path + " has no bitmap size to draw with";
}

// Defined here, where Faces is a complete type that can be deleted.
EmojiFont::~EmojiFont() = default;

// Gives the glyph at the font's own bitmap size with straight alpha, or nothing if the font lacks
// it, cannot render it, or has only a grey or empty picture for it.
std::optional<RgbaImage> EmojiFont::glyph(char32_t codePoint) const {
    if (!ok()) return std::nullopt;
    FT_UInt index = FT_Get_Char_Index(ft_->face, codePoint);
    // Index 0 is FreeType's answer for a character the font does not have.
    if (index == 0 || FT_Load_Glyph(ft_->face, index, FT_LOAD_COLOR) != 0 ||
        FT_Render_Glyph(ft_->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    const FT_Bitmap& bm = ft_->face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return std::nullopt;
    RgbaImage img{static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        // Rows are pitch bytes apart, which need not equal width * 4.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = row + x * 4;  // premultiplied B, G, R, A
            uint8_t* q = img.at(x, y);
            uint8_t a = p[3];
            auto straight = [a](uint8_t c) {
                // Undoes the premultiplying: 64 at alpha 128 becomes 127. Alpha 0 has no colour to
                // recover and gives 0.
                return a ? static_cast<uint8_t>(std::min(255, c * 255 / a)) : 0;
            };
            q[0] = straight(p[2]), q[1] = straight(p[1]), q[2] = straight(p[0]), q[3] = a;
        }
    }
    return img;
}

// Every source with a glyph gets a place in the grid by its index, even one that turns out to be
// missing; its place just stays clear and its name goes to missing.
AtlasImage buildAtlasImage(const EmojiFont& font) {
    std::vector<const PictureSource*> drawn;
    for (const PictureSource& s : pictureSources())
        if (s.glyph) drawn.push_back(&s);
    // Rounds up: 9 pictures need 2 rows.
    int columns = 8, rows = static_cast<int>((drawn.size() + columns - 1) / columns);
    AtlasImage out;
    out.image.width = columns * (kCell + kPadding);
    // One row is kept even with no pictures, so the image is not empty.
    out.image.height = std::max(1, rows) * (kCell + kPadding);
    out.image.pixels.assign(static_cast<size_t>(out.image.width) * out.image.height * 4, 0);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const PictureSource& s = *drawn[i];
        std::optional<RgbaImage> main = font.glyph(s.glyph);
        std::optional<RgbaImage> badge = s.badge ? font.glyph(s.badge) : std::nullopt;
        // A picture whose badge is missing is dropped whole rather than shown without it.
        if (!main || (s.badge && !badge)) {
            out.missing.emplace_back(s.name);
            continue;
        }
        // Swapping red and blue turns a blue glyph orange; green and alpha stay.
        if (s.warm)
            for (size_t p = 0; p < main->pixels.size(); p += 4)
                std::swap(main->pixels[p], main->pixels[p + 2]);
        // Cells are 152 pixels apart, so picture 9 sits in column 1, row 1, at (152, 152).
        int cx = static_cast<int>(i % columns) * (kCell + kPadding);
        int cy = static_cast<int>(i / columns) * (kCell + kPadding);
        // Glyphs are centred in the cell: one 128 pixels tall starts 4 pixels down.
        int top = cy + (kCell - main->height) / 2;
        blend(out.image, *main, cx + (kCell - main->width) / 2, top, 1);
        // The badge goes at the lower right, over the main glyph. A badge 128 pixels tall shrinks
        // to 70, so beside a main glyph as tall it starts 58 pixels below its top.
        if (badge)
            blend(out.image, *badge, cx + kCell - static_cast<int>(badge->width * kBadgeScale),
                  top + main->height - static_cast<int>(badge->height * kBadgeScale), kBadgeScale);
        auto w = static_cast<float>(out.image.width), h = static_cast<float>(out.image.height);
        // Texture coordinates of the cell without its padding. The image is 1216 pixels wide, so
        // the first cell ends at 136 / 1216, about 0.11.
        out.cells[std::string(s.name)] = {
            {static_cast<float>(cx) / w, static_cast<float>(cy) / h},
            {static_cast<float>(cx + kCell) / w, static_cast<float>(cy + kCell) / h},
            1};
    }
    return out;
}

// Needs a current GL context. An unusable font leaves only the problem text, with no texture made
// and no cells.
IconAtlas::IconAtlas(const std::string& fontPath) {
    EmojiFont font(fontPath);
    if (!font.ok()) {
        problem_ = font.error();
        return;
    }
    AtlasImage atlas = buildAtlasImage(font);
    if (!atlas.missing.empty()) {
        problem_ = "the emoji font lacks the glyphs of";
        for (const auto& m : atlas.missing) problem_ += " " + m;
    }
    cells_ = std::move(atlas.cells);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.image.width, atlas.image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);  // icons are drawn much smaller than their 136 px
    // This filter needs the whole mipmap chain, which is generated just above from the uploaded
    // image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

IconAtlas::~IconAtlas() {
    // The GL context must still be current here, so the atlas has to go before the window.
    if (texture_) glDeleteTextures(1, &texture_);
}

// Null means the atlas has no such picture; otherwise the pointer is into cells_ and lasts no
// longer than the atlas.
const AtlasCell* IconAtlas::cell(std::string_view picture) const {
    auto it = cells_.find(picture);
    return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace client
