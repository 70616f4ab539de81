// The autopilot plays through the player's moves only. The first day of a new game: the tutorial, the
// set-up, the two first orders, the opening and every customer served; its ledger adds up from what
// the screens showed, and the same seed on the same fixed clock plays the same day to the same state.
// Later days: the racks refilled from the computer, the shop serving again, and the soak's checks.
#include "sim/bot/autopilot.h"

#include <gtest/gtest.h>

#include "engine/platform/culture.h"
#include "sim/soak.h"
#include "sim/state_digest.h"

namespace {

engine::DateTime fixedClock() {
    engine::DateTime t;
    engine::Culture::enUS().parseGeneral("12/24/2026 8:00:00 AM", t);
    return t;
}

std::string stateHash(bot::Autopilot& pilot) {
    bot::ShopPlayer& p = pilot.player();
    p.store().flush();
    return sim::bothDigests(sim::stateDigest(p.store(), p.w.dataDir()), sim::sceneDigest(p.w.world()).hex);
}

struct Played {
    bot::DayReport day;
    std::vector<std::string> problems;
    std::string hash;   ///< of the saved state and the scene
    std::string saved;  ///< of the saved state alone
};

Played playFirstDay(uint64_t seed) {
    bot::Autopilot pilot(seed, fixedClock());
    Played out{pilot.playDay(), pilot.problems(), "", ""};
    out.hash = stateHash(pilot);
    out.saved = sim::stateDigest(pilot.player().store(), pilot.player().w.dataDir());
    return out;
}

// The saved state's digest after seed 5's first day on the fixed clock (the scene is left out: it
// changes with every new piece of scenery). It changes whenever the game or the autopilot plays the
// day differently: update it on purpose, saying in the commit message what changed and why.
constexpr const char* kGoldenFirstDay = "15bedb3b6190fe1c";

TEST(Autopilot, PlaysTheFirstDayAndItsLedgerAddsUpTheSameForTheSameSeed) {
    Played first = playFirstDay(5);
    for (const auto& p : first.problems) ADD_FAILURE() << p;
    const bot::DayReport& d = first.day;
    EXPECT_EQ(d.day, 1);
    EXPECT_GE(d.served, 2) << "the tutorial's two sales at least";
    EXPECT_GT(d.income, 0);
    EXPECT_GT(d.supplies, 1000) << "the set-up purchase and the two first orders";
    EXPECT_EQ(d.tax, 50);
    EXPECT_TRUE(d.ledgerHolds()) << bot::dayLine(d) << " opened at " << d.opening;
    EXPECT_FALSE(d.weekday.empty());
    EXPECT_GE(d.level, 1);

    Played again = playFirstDay(5);
    EXPECT_EQ(bot::dayLine(again.day), bot::dayLine(d)) << "the same seed plays the same day";
    EXPECT_EQ(bot::dayJson(again.day), bot::dayJson(d));
    EXPECT_EQ(again.hash, first.hash) << "the same seed and clock end in the same state";
    EXPECT_EQ(first.saved, kGoldenFirstDay) << "see the comment on kGoldenFirstDay";
}

TEST(Autopilot, LaterDaysRefillTheRacksAndServeAndEveryDayPassesTheSoakChecks) {
    bot::Autopilot pilot(3, fixedClock());
    sim::Soak soak;
    for (int day = 1; day <= 2; ++day) {
        bot::DayReport d = pilot.playDay();
        for (const auto& p : soak.afterDay(pilot, d)) ADD_FAILURE() << p;
        if (day == 2) {
            EXPECT_GT(d.supplies, 0) << "the morning's orders";
            EXPECT_GE(d.served, 5) << bot::dayLine(d);
            EXPECT_GT(d.income, d.supplies) << "sold above the cost: " << bot::dayLine(d);
        }
    }
    for (const auto& p : pilot.problems()) ADD_FAILURE() << p;
    EXPECT_EQ(pilot.battlesWon(), 1) << "one battle on the second morning, won at level 1";
    EXPECT_GT(pilot.boxNumbers().size(), 2u) << "boxes carried on both days";
}

}  // namespace
