#pragma once
// Screenshots: the back buffer read before the swap, turned top row first, written as PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace client {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< RGB, rows in order
};

/// The current framebuffer's back buffer as GL gives it: bottom row first.
RgbImage readBackBuffer(int width, int height);
/// Reverses the row order (GL's bottom-up rows to a file's top-down ones).
void flipRows(RgbImage& image);
/// False with a reason in `error` when the file cannot be written.
bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error);

}  // namespace client
