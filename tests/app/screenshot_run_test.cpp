// Runs the built client for the shop scene and checks the screenshot it writes: under Xvfb when an
// X server can start, else with SDL's offscreen driver; skipped when neither gives a GL window.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <set>
#include <string>

#include "app/client.h"
#include "tests/app/client_run.h"

namespace {

using namespace client_testing;

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const {
        return pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    }
};

Image load(const fs::path& file) {
    Image img;
    int channels = 0;
    img.pixels.reset(stbi_load(file.c_str(), &img.width, &img.height, &channels, 3));
    return img;
}

size_t distinctColours(const Image& img) {
    std::set<uint32_t> seen;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const unsigned char* p = img.at(x, y);
            seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    return seen.size();
}

/// Sharp steps between neighbouring pixels: text and panel edges make many, a sky gradient none.
size_t sharpEdges(const Image& img, int rowBegin, int rowEnd) {
    size_t edges = 0;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 1; x < img.width; ++x) {
            const unsigned char *a = img.at(x - 1, y), *b = img.at(x, y);
            int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            if (d > 90) ++edges;
        }
    return edges;
}

TEST(ClientScreenshot, ShopSceneShowsTheWorldAndTheHudAfterThreeSeconds) {
    TempDir dir;
    fs::path shot = dir.path() / "shop.png";
    std::string client =
        clientCommand("--scene PetShop --windowed 1280x720 --after 3 --data-dir " +
                      quoted((dir.path() / "data").string()) + " --screenshot " + quoted(shot.string()));
    Outcome run;
    std::string tried;
    if (haveCommand("xvfb-run")) {
        run = runShell("xvfb-run -a -s '-screen 0 1280x720x24' " + client, dir.path() / "xvfb.log");
        tried = "xvfb-run: exit " + std::to_string(run.exitCode) + "\n" + run.log;
    }
    bool shown = run.exitCode == 0 && fs::exists(shot);
    // No X server (xvfb-run missing or failing, its server not starting, or no display in the
    // client): SDL's offscreen driver draws the same through EGL.
    if (!shown && (run.exitCode == -1 || run.exitCode == client::kExitNoDisplay ||
                   run.log.find("xvfb-run: error") != std::string::npos)) {
        run = runShell("SDL_VIDEODRIVER=offscreen " + client, dir.path() / "offscreen.log");
        tried += "\noffscreen: exit " + std::to_string(run.exitCode) + "\n" + run.log;
        if (run.exitCode == client::kExitNoDisplay)
            GTEST_SKIP() << "no X server could start and SDL's offscreen driver gave no GL context:\n"
                         << tried;
        shown = run.exitCode == 0 && fs::exists(shot);
    }
    ASSERT_TRUE(shown) << tried;

    Image img = load(shot);
    ASSERT_TRUE(img.pixels) << "the screenshot is not a readable PNG";
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    EXPECT_GE(distinctColours(img), 16u) << "the screenshot is nearly blank";
    // The HUD runs along the top: cash, level bar, weekday, clock.
    EXPECT_GE(sharpEdges(img, 0, img.height / 10), 200u) << "nothing drawn in the HUD strip";
}

}  // namespace
