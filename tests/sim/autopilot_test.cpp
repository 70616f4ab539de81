// The autopilot plays a new game's first day through the player's moves only: the tutorial, the
// set-up, the two first orders, the opening and every customer served; the day's ledger adds up from
// what the screens showed, and the same seed plays the same day.
#include "sim/bot/autopilot.h"

#include <gtest/gtest.h>

namespace {

struct Played {
    bot::DayReport day;
    std::vector<std::string> problems;
};

Played playFirstDay(uint64_t seed) {
    bot::Autopilot pilot(seed);
    Played out{pilot.playDay(), pilot.problems()};
    return out;
}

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
}

}  // namespace
