/*
 * Checks the spawner that dirties the shop in waves and the bar that shows how much is left to
 * clean. A wave scatters garbage over the plane, lays footprints on free spots, adds both to a
 * running total and fills the bar. Each cleaned object then lowers the bar, and the last one hides
 * the panel and raises AllCleaned. Where exact numbers matter, a test sets the minimum and maximum
 * to the same value to take chance out of the counts.
 */
#include <gtest/gtest.h>

#include "tests/game/cleaning/cleaning_fixture.h"

namespace game {
namespace {

using testing::CleaningShop;

TEST(MessSpawner, AFirstWaveScattersFiveToTenAndLaysOneToFiveFootprints) {
    // Several fixed seeds sample the random counts while keeping every run repeatable.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        CleaningShop s;
        s.w->random().reseed(seed);
        s.w.step();
        s.wave();
        auto pieces = s.garbagePieces();
        ASSERT_GE(pieces.size(), 5u);
        ASSERT_LE(pieces.size(), 10u);
        // The target must equal what was really placed, because the garbage objective completes on
        // exactly that number.
        EXPECT_EQ(s.spawner->TotalGarbageCount, static_cast<int>(pieces.size()));
        int prints = static_cast<int>(s.footprints().size());
        EXPECT_GE(prints, 1);
        EXPECT_LE(prints, 5);
        EXPECT_EQ(s.spawner->totalFootprintCount, prints);
        EXPECT_FLOAT_EQ(s.bar(), 1) << "a wave ends with the bar full";
        EXPECT_TRUE(s.spawner->DirtLevelBg->activeSelf());
    }
}

TEST(MessSpawner, FewerSpotsThanFootprintsPlacesWhatFitsAndTargetsThat) {
    CleaningShop s(3);
    // Four footprints are wanted but only three spots exist. The target has to drop to 3, or the
    // objective could never be completed.
    s.spawner->minRandomFootprints = s.spawner->maxRandomFootprints = 4;
    s.w.step();
    s.wave();
    EXPECT_EQ(s.footprints().size(), 3u);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Warning, "No available spawn points left."));
    EXPECT_EQ(s.spawner->totalFootprintCount, 3) << "the last footprint placed can complete the objective";
    for (auto* f : s.footprints()) f->cleanFootPrint();
    // Cleaning takes two seconds, and all three footprints are cleaned at the same time.
    s.w.run(2.1f);
    EXPECT_TRUE(s.objectiveDone(2));
}

TEST(MessSpawner, CleaningEveryPieceEmptiesTheBarAndHidesThePanel) {
    CleaningShop s;
    int cleaned = 0;
    s.spawner->AllCleaned.addListener([&cleaned] { ++cleaned; });
    s.w.step();
    s.wave();
    // Pieces cleaned 0.3 s apart, each while the last one's animation still runs.
    for (auto* p : s.garbagePieces()) {
        // Starting a piece every 0.3 seconds makes the bar's reductions overlap; one that
        // overwrote another would leave the bar above zero at the end.
        p->OnButtonClick();
        s.w.run(0.3f);
    }
    for (auto* f : s.footprints()) {
        f->cleanFootPrint();
        s.w.run(0.3f);
    }
    // Lets the last cleaning and the bar's final animation finish before the end state is read.
    s.w.run(3.f);
    EXPECT_FLOAT_EQ(s.bar(), 0);
    EXPECT_FALSE(s.spawner->DirtLevelBg->activeSelf());
    EXPECT_EQ(cleaned, 1);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Info, "All dirty objects are cleaned."));
}

TEST(MessSpawner, APieceCleanedBeforeAnyWaveChangesNothing) {
    CleaningShop s;
    s.spawner->ProgressBar->setFillAmount(0.5f);
    s.w.step();
    // Called directly with no wave behind it, so there is no spawned total to take a share of;
    // neither the bar nor the count may change.
    s.spawner->ReduceProgressBar();
    s.w.run(1.2f);
    EXPECT_FLOAT_EQ(s.bar(), 0.5f);
    EXPECT_EQ(s.spawner->cleanedObjectsCount, 0);
}

TEST(MessSpawner, ASecondWavePlacesTheFormerTotalOnFreeSpotsAndWeighsPiecesLess) {
    // Nothing is cleaned between the waves, so they need 2 + 5 + 2 = 9 spots, more than the
    // fixture's usual 8.
    CleaningShop s(20);
    s.spawner->minRandomGarbage = s.spawner->maxRandomGarbage = 5;
    s.spawner->minRandomFootprints = s.spawner->maxRandomFootprints = 2;
    s.w.step();
    s.wave();
    EXPECT_EQ(s.spawner->TotalGarbageCount, 5);
    s.wave();
    EXPECT_EQ(s.garbagePieces().size(), 5u + 5u + 5u) << "five scattered and the former five on spots";
    // The first wave adds 5 + 2 = 7 objects. The second adds 5 scattered, the former total of 5 on
    // spots and 2 footprints, which makes 12 more and 19 in all.
    EXPECT_EQ(s.spawner->totalObjectsSpawned, 5 + 2 + 10 + 2);
}

TEST(MessSpawner, WithoutThePlaneOrTheFootprintsNothingIsPlacedAndAnErrorSaysWhy) {
    CleaningShop s;
    // Replaced by an empty template before the first step, so the wave has nothing to lay as
    // footprints.
    s.spawner->DirtyFoorPrint = {};
    s.w.step();
    s.wave();
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "footprint template"));
    EXPECT_TRUE(s.footprints().empty());
    s.spawner->GarbagePlaner.reset();
    // Counted only now because the first wave may already have scattered garbage; the second,
    // without its plane, must add none.
    size_t before = s.garbagePieces().size();
    s.wave();
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "GarbagePlaner"));
    EXPECT_EQ(s.garbagePieces().size(), before);
}

}  // namespace
}  // namespace game
