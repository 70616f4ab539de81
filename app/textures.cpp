/*
 * Paints the surface textures in code and uploads them to GL by name. A table pairs each name with
 * a layout and a recipe, a function from a point in the unit square to a colour;
 * makeSurfaceImage() samples the recipe once per pixel, and SurfaceTextures does this for the
 * whole table when constructed. The recipes draw on hashed noise with fixed seeds, so an image
 * comes out the same on each run. A recipe must match at opposite edges, because the textures
 * repeat.
 */
#include "app/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/math.h"

namespace client {
namespace {

using engine::Vec3;

// Each step can be undone, so different inputs never collide here; zero stays zero.
uint32_t mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The low 16 bits are scaled to 0..1 with both ends included. The casts to unsigned make negative
// coordinates and overflow wrap in a defined way.
float hash2(int x, int y, uint32_t seed) {
    return static_cast<float>(
               mix32(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^ seed) &
               0xFFFF) /
           65535.f;
}

/// Smooth value noise on a lattice of `period` cells across the unit square, wrapping at its edges
/// so the image tiles.
float noise(float u, float v, int period, uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The doubled modulo also brings negative cells into range: with period 4, cell -1 becomes
        // 3 and cell 4 becomes 0. This is what joins the edges.
        return hash2(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides the cell borders that
    // plain linear blending would show.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

/// A few octaves of noise, 0..1.
float fractal(float u, float v, int period, uint32_t seed, int octaves = 3) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it whole, so each octave tiles too. The new seed stops the
        // octaves from repeating one another's pattern.
        sum += noise(u, v, period << o, seed + static_cast<uint32_t>(o) * 101) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes (1.75 for three octaves) brings the result back to 0..1.
    return sum / weight;
}

/// Distance (in cell fractions, 0 at a joint) to the nearest joint of a grid of `cells` across.
float joint(float u, int cells) {
    float f = u * static_cast<float>(cells);
    f -= std::floor(f);
    return std::min(f, 1 - f);
}

using Recipe = std::function<Vec3(float u, float v)>;

Vec3 grey(float g) { return {g, g, g}; }

// Each recipe returns the colour at (u, v) in the unit square, about 0.8 on average, tiling.
Vec3 wood(float u, float v) {
    // Planks along u, four across the image, staggered; grain streaks along each plank.
    int plank = static_cast<int>(v * 4);
    // Shifting by a constant keeps the tiling, since everything read from it repeats after 1.
    // Plank 1 has its end joint at u = 0.63.
    float along = u + static_cast<float>(plank) * 0.37f;
    float seam = joint(v, 4) < 0.02f ? 0.55f : 1.f;
    float endJoint = joint(along, 1) < 0.006f ? 0.6f : 1.f;
    float grain = noise(along, v * 8, 4, 11) * 0.6f + noise(along, v * 40, 40, 12) * 0.4f;
    float tone = 0.85f + 0.15f * hash2(plank, 0, 13) - 0.08f;
    float g = (0.7f + 0.25f * grain) * tone * seam * endJoint;
    return {g * 1.02f, g, g * 0.96f};
}

Vec3 plaster(float u, float v) { return grey(0.78f + 0.06f * fractal(u, v, 16, 21, 4)); }

Vec3 ceilingTiles(float u, float v) {
    float line = std::min(joint(u, 2), joint(v, 2)) < 0.008f ? 0.8f : 1.f;
    return grey((0.8f + 0.05f * fractal(u, v, 32, 31, 2)) * line);
}

Vec3 metal(float u, float v) {
    // The coordinates are scaled by whole numbers, so the noise still wraps at the image's edges.
    // Far more cells along v than along u draw the noise out into streaks along u.
    float brushed = noise(u * 2, v * 64, 64, 41) * 0.5f + noise(u * 4, v * 128, 128, 42) * 0.5f;
    return grey(0.72f + 0.14f * brushed);
}

Vec3 cardboard(float u, float v) {
    // A whole number of waves, 48, makes the flutes meet at the top and bottom edges.
    float flute = 0.96f + 0.04f * std::sin(v * 2 * 3.14159265f * 48);
    float fibre = fractal(u, v, 24, 51, 3);
    float tape = std::abs(u - 0.5f) < 0.06f ? 1.08f : 1.f;
    return grey((0.74f + 0.1f * fibre) * flute * tape);
}

Vec3 asphalt(float u, float v) {
    // One hash per cell of a 256 by 256 grid; about 7 in 100 exceed 0.93 and become light specks.
    float speck = hash2(static_cast<int>(u * 256), static_cast<int>(v * 256), 61) > 0.93f ? 0.25f : 0.f;
    // The test against 0.25 keeps the middle half of each quarter, so the first dash runs from u =
    // 0.0625 to 0.1875.
    float lane = std::abs(v - 0.5f) < 0.01f && joint(u, 4) > 0.25f ? 0.9f : 0.f;  // dashed middle line
    float g = 0.62f + 0.2f * fractal(u, v, 16, 62, 3) + speck;
    return lane > 0 ? Vec3{1.25f, 1.2f, 1.0f} : grey(g);
}

Vec3 paving(float u, float v) {
    float gap = std::min(joint(u, 2), joint(v, 2)) < 0.015f ? 0.6f : 1.f;
    // Numbers the four slabs 0 to 3, so each gets a tone of its own.
    int cell = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
    float tone = 0.92f + 0.08f * hash2(cell, 1, 71);
    return grey((0.74f + 0.1f * fractal(u, v, 16, 72, 3)) * tone * gap);
}

Vec3 brick(float u, float v) {
    // Eight courses, bricks twice as long as high, every other course offset by half a brick.
    int course = static_cast<int>(v * 8);
    float along = u * 4 + (course % 2 ? 0.5f : 0.f);
    int index = static_cast<int>(std::floor(along));
    float fu = along - std::floor(along), fv = v * 8 - static_cast<float>(course);
    // The limits differ because a brick is twice as long as high: 0.08 of a quarter and 0.16 of an
    // eighth both give joints 0.02 of the image wide.
    bool mortar = fu < 0.04f || fu > 0.96f || fv < 0.08f || fv > 0.92f;
    if (mortar) return grey(0.95f);
    // In course 1, u = 0.95 gives index 4 and u = 0.05 gives index 0; the modulo gives both halves
    // the same tone.
    float tone = 0.8f + 0.25f * hash2(index % 4, course, 81);  // the brick cut by the wrap is one
    float rough = 0.9f + 0.1f * fractal(u, v, 32, 82, 2);
    return Vec3{1.0f, 0.8f, 0.72f} * (tone * rough);
}

Vec3 sand(float u, float v) {
    float grain = hash2(static_cast<int>(u * 256), static_cast<int>(v * 256), 91);
    return Vec3{1.0f, 0.9f, 0.68f} * (0.72f + 0.12f * fractal(u, v, 8, 92, 3) + 0.1f * grain);
}

Vec3 grass(float u, float v) {
    // The same stretched noise is taken along both axes, so the streaks cross and neither
    // direction dominates.
    float blades = noise(u * 4, v * 96, 96, 111) * 0.5f + noise(u * 96, v * 4, 96, 112) * 0.5f;
    return Vec3{0.9f, 1.0f, 0.85f} * (0.68f + 0.14f * fractal(u, v, 8, 113, 3) + 0.18f * blades);
}

Vec3 water(float u, float v) {
    float ripple = fractal(u, v, 8, 101, 3);
    return Vec3{0.75f, 0.88f, 1.0f} * (0.7f + 0.3f * ripple);
}

Vec3 belt(float u, float v) {
    // Rubber with a cleat across the belt every eighth of a repeat, so its run shows.
    float cleat = joint(v, 8) < 0.08f ? 1.4f : 1.f;
    float rough = 0.9f + 0.1f * fractal(u, v, 16, 111, 2);
    return grey(0.62f * cleat * rough);
}

// The name is only a view; it must refer to text that lives as long as the table, as the literals
// below do.
struct Entry {
    std::string_view name;
    SurfaceLayout layout;
    Recipe recipe;  // empty for glowing surfaces
};

// Built on the first call and never changed, so pointers from find() and the names handed out stay
// valid. A new surface needs only an entry here.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"wood", {1.4f, false}, wood},
        {"plaster", {2, false}, plaster},
        {"ceiling", {1.2f, false}, ceilingTiles},
        {"metal", {1, false}, metal},
        {"cardboard", {0.6f, false}, cardboard},
        {"asphalt", {8, false}, asphalt},
        {"paving", {2, false}, paving},
        {"brick", {1.3f, false}, brick},
        {"sand", {0.8f, false}, sand},
        {"water", {1.5f, false}, water},
        {"belt", {1, false}, belt},
        {"grass", {2, false}, grass},
        {"lamp", {1, true}, {}},
    };
    return list;
}

const Entry* find(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& surfaceNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : entries()) out.push_back(e.name);
        return out;
    }();
    return names;
}

bool knownSurface(std::string_view name) { return find(name) != nullptr; }

// An unknown name gets the default layout, so callers that must tell the two apart use
// knownSurface().
SurfaceLayout surfaceLayout(std::string_view name) {
    const Entry* e = find(name);
    return e ? e->layout : SurfaceLayout{};
}

SurfaceImage makeSurfaceImage(std::string_view name, int size) {
    const Entry* e = find(name);
    // A glowing surface has no recipe, and calling an empty std::function would throw; it gets an
    // empty image, as an unknown name does.
    if (!e || !e->recipe || size <= 0) return {};
    SurfaceImage image{size, std::vector<uint8_t>(static_cast<size_t>(size * size * 3))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples are taken at pixel centres: size 4 gives 0.125, 0.375, 0.625 and 0.875. As u
            // and v stay below 1, casts such as int(v * 4) in the recipes stay within 0..3.
            Vec3 c = e->recipe((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            auto* px = &image.rgb[static_cast<size_t>((y * size + x) * 3)];
            // Clamped first because recipes may go above 1, and a float outside the byte's range
            // has no defined conversion. Adding 0.5 rounds to nearest.
            px[0] = static_cast<uint8_t>(std::clamp(c.x, 0.f, 1.f) * 255 + 0.5f);
            px[1] = static_cast<uint8_t>(std::clamp(c.y, 0.f, 1.f) * 255 + 0.5f);
            px[2] = static_cast<uint8_t>(std::clamp(c.z, 0.f, 1.f) * 255 + 0.5f);
        }
    }
    return image;
}

void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }

// Needs a current GL context, and leaves no 2D texture bound on the active unit.
SurfaceTextures::SurfaceTextures() {
    for (std::string_view name : surfaceNames()) {
        SurfaceImage image = makeSurfaceImage(name);
        if (image.size == 0) continue;
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Rows are packed at size * 3 bytes, while GL expects multiples of 4 by default; an image
        // 101 wide has 303-byte rows and would come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, image.size, image.size, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.rgb.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level a lookup: trilinear filtering is dear in software rendering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textures_.emplace_back(name, Texture(id));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Returns 0, which is never a generated texture's name, for unknown names and for surfaces without
// an image, such as "lamp".
GLuint SurfaceTextures::get(std::string_view name) const {
    for (const auto& [n, t] : textures_)
        if (n == name) return t.get();
    return 0;
}

}  // namespace client
