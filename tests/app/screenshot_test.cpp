/*
 * Checks two small helpers on hand-made data: the row flip and PNG writing for screenshots, and
 * the frame time summary.
 */
#include "app/screenshot.h"

#include <gtest/gtest.h>

#include "app/frame_stats.h"

namespace {

TEST(Screenshot, FlipPutsTheBottomRowFirst) {
    client::RgbImage img{2, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}};
    // Rows are 6 bytes here; the outer two swap and the middle one stays.
    client::flipRows(img);
    EXPECT_EQ(img.pixels, (std::vector<uint8_t>{5, 5, 5, 6, 6, 6, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}));
    std::string error;
    EXPECT_FALSE(client::writePng("/nonexistent-folder/shot.png", img, error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST(FrameStats, LeavesTheWarmUpOutOfTheFigures) {
    client::FrameStats stats(2);
    // The first two samples are the warm-up; the other four average 25 ms.
    for (double s : {1.0, 1.0, 0.010, 0.020, 0.030, 0.040}) stats.record(s);
    auto sum = stats.summary();
    EXPECT_EQ(sum.frames, 4u);
    EXPECT_NEAR(sum.meanMs, 25, 1e-9);
    EXPECT_NEAR(sum.maxMs, 40, 1e-9);
    EXPECT_EQ(client::FrameStats().describe(), "frame time: too few frames to tell");
}

}  // namespace
