/*
 * Drives a timeline player through a world and checks what it reports against a journal string.
 * Each cue appends its label, finished appends F and stopped appends S, so one string comparison
 * covers which events fired, how often and in what order.
 */
#include "engine/animation/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/world.h"

namespace {

using engine::TimelinePlayer;
using engine::World;

// Two seconds long, with cues at the start, the middle and the very end; w is declared before tl
// because tl is spawned from it.
struct TimelineFixture : ::testing::Test {
    World w;
    TimelinePlayer& tl = w.spawn<TimelinePlayer>("Director");
    std::string journal;

    void SetUp() override {
        tl.name = "Intro";
        tl.duration = 2;
        const std::pair<float, const char*> cues[] = {{0.f, "a"}, {1.f, "b"}, {2.f, "c"}};
        for (auto [t, label] : cues) {
            tl.addCue(t, label).call.addListener([this, l = std::string(label)] { journal += l; });
        }
        tl.finished.addListener([this] { journal += "F"; });
        tl.stopped.addListener([this] { journal += "S"; });
    }
};

TEST_F(TimelineFixture, CuesFireOnceInOrderThenItFinishesAndStops) {
    tl.play();
    w.step(0.5f);
    EXPECT_EQ(journal, "a");
    w.step(5.f);  // past the last cue and the end in one frame
    // The last cue comes before F, and F before S. The time then rests at the 2 s end, whereas
    // stop rewinds it to 0.
    EXPECT_EQ(journal, "abcFS");
    EXPECT_FALSE(tl.isPlaying());
    EXPECT_FLOAT_EQ(tl.time(), 2.f);
    w.step(1.f);
    EXPECT_EQ(journal, "abcFS");
}

TEST_F(TimelineFixture, StopRewindsAndReportsAStopButNoFinish) {
    tl.play();
    w.step(1.5f);
    tl.stop();
    EXPECT_EQ(journal, "abS");
    EXPECT_EQ(tl.time(), 0.f);
    tl.stop();  // already stopped
    EXPECT_EQ(journal, "abS");
    // After the rewind the cue at 0 is due again, which gives the second a.
    tl.play();
    w.step(0.1f);
    EXPECT_EQ(journal, "abSa");
}

TEST_F(TimelineFixture, PausedOrFrozenItHoldsItsTime) {
    tl.play();
    w.step(0.5f);
    tl.pause();
    w.step(1.f);
    EXPECT_FLOAT_EQ(tl.time(), 0.5f);
    tl.play();
    w.setTimeScale(0);
    w.step(1.f);
    EXPECT_FLOAT_EQ(tl.time(), 0.5f);
    EXPECT_EQ(journal, "a");
}

TEST_F(TimelineFixture, ACueThatClearsTheCueListTakesEffectFromTheNextPass) {
    tl.loop = true;
    // The assignment replaces the list holding the very cue being called, so the pass under way
    // must not depend on that list.
    tl.cues.front().call.addListener([this] { tl.cues = {}; });
    tl.play();
    w.step(1.5f);  // the first cue empties the list; the one due with it still fires
    EXPECT_EQ(journal, "ab");
    EXPECT_TRUE(tl.cues.empty());
    w.step(3.f);
    EXPECT_EQ(journal, "ab");
}

}  // namespace
