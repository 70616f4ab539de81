/*
 * Reads the drawn frame back from OpenGL and writes it as a PNG. The order is readBackBuffer
 * before the buffer swap, then flipRows, then writePng, which stores the rows as they come.
 */
#include "app/screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "app/gl.h"

namespace client {

RgbImage readBackBuffer(int width, int height) {
    RgbImage image{width, height,
                   std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 3)};
    // The buffer has no padding between rows: at width 5 a row is 15 bytes, and GL's default
    // alignment of 4 would step by 16 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void flipRows(RgbImage& image) {
    auto row = static_cast<size_t>(image.width) * 3;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
    // The size check keeps the encoder from reading past the pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
        error = "no image to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace client
