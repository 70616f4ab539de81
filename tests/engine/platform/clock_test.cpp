/*
 * Follows a game clock that counts the world's unscaled steps from a given date. One clock is
 * carried through steps, jumps and a reset, so each expected time builds on the one before.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

TEST(GameTimeClock, RunsWithTheWorldsUnscaledTimeFromItsStart) {
    World world;
    auto& platform = world.service<Platform>();
    // This half second comes before the clock exists and must not count: with it, the 25.75 s
    // below would read as 26.
    world.step(0.5f);
    GameTimeClock& clock = platform.useGameTimeClock({2026, 12, 24, 8, 0, 0});
    EXPECT_EQ(platform.gameTimeClock(), &clock);
    EXPECT_EQ(platform.now(), (DateTime{2026, 12, 24, 8, 0, 0}));
    world.setTimeScale(0);  // a paused game still runs the wall clock
    for (int i = 0; i < 25; ++i) world.step(1.f);
    world.step(0.75f);
    EXPECT_EQ(platform.now(), (DateTime{2026, 12, 24, 8, 0, 25})) << "whole seconds only";
    clock.advance(3600.5);
    // The 0.75 s left over and the 0.5 s added here make one more whole second.
    EXPECT_EQ(platform.now(), (DateTime{2026, 12, 24, 9, 0, 26})) << "fractions carry over";
    clock.set({2027, 1, 1, 0, 0, 0});
    world.step(1.f);
    EXPECT_EQ(platform.now(), (DateTime{2027, 1, 1, 0, 0, 1}));
    clock.advance(-1e18);
    EXPECT_EQ(platform.now(), (DateTime{1, 1, 1, 0, 0, 0})) << "kept within the calendar";
    clock.advance(1e300);
    EXPECT_EQ(platform.now(), (DateTime{9999, 12, 31, 23, 59, 59}));
    platform.setClock(std::make_unique<ManualClock>());
    // Once another kind of clock is installed, there is no game clock to return.
    EXPECT_EQ(platform.gameTimeClock(), nullptr);
}

}  // namespace
}  // namespace engine
