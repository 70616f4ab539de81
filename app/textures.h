#pragma once
// The surfaces of the full look, made at start from small procedural recipes (no image files): wood
// planks, plaster, ceiling tiles, brushed metal, cardboard, asphalt, paving, brick, sand, water. Each
// is a tileable RGB image whose mean is about 0.8, multiplied into the shape's own colour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/shader.h"

namespace client {

struct SurfaceImage {
    int size = 0;              ///< width and height in pixels; 0 for an unknown surface
    std::vector<uint8_t> rgb;  ///< size x size x 3, rows from the top
};

/// How a surface lies on a shape: metres of the shape per repeat of its image, and whether it
/// glows (lamps: drawn at full brightness and lighting the room).
struct SurfaceLayout {
    float metresPerRepeat = 1;
    bool glows = false;
};

/// The surfaces there are recipes for, in a stable order.
const std::vector<std::string_view>& surfaceNames();
bool knownSurface(std::string_view name);
SurfaceLayout surfaceLayout(std::string_view name);
/// The surface's image (size 0 when there is no recipe of that name, or it glows).
SurfaceImage makeSurfaceImage(std::string_view name, int size = 256);

void deleteTexture(GLuint id);
using Texture = GlName<deleteTexture>;

/// The GL textures of every surface, made once (mipmapped, repeating).
class SurfaceTextures {
public:
    SurfaceTextures();
    /// The texture for a surface; 0 for none.
    GLuint get(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, Texture>> textures_;
};

}  // namespace client
