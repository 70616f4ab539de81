/*
 * Tests calendar arithmetic on plain date and time fields, and the clocks that hand out such
 * dates. Differences and additions are first checked against hand-picked boundaries such as month
 * ends and leap days, then against each other for random offsets. Validity and ordering have their
 * own tables and pairs. The manual clock is moved across a year end, while the system clock can
 * only be checked for giving a valid date.
 */
#include "engine/platform/date_time.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/clock.h"

namespace engine {
namespace {

struct SpanCase {
    const char* what;
    DateTime earlier;
    // May lie before the earlier moment, in which case the expected seconds are negative.
    DateTime later;
    long long seconds;
};

TEST(PlatformDateTime, SecondsSinceCountsCalendarSecondsAcrossBoundaries) {
    const SpanCase cases[] = {
        {"same moment", {2026, 5, 4, 10, 0, 0}, {2026, 5, 4, 10, 0, 0}, 0},
        {"month end", {2026, 1, 31, 23, 59, 59}, {2026, 2, 1, 0, 0, 0}, 1},
        {"year end", {2025, 12, 31, 23, 59, 50}, {2026, 1, 1, 0, 0, 10}, 20},
        {"leap day", {2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},
        {"no leap day", {2026, 2, 28, 12, 0, 0}, {2026, 3, 1, 12, 0, 0}, 86400},
        {"century without leap day", {2100, 2, 28, 0, 0, 0}, {2100, 3, 1, 0, 0, 0}, 86400},
        {"400th year with leap day", {2000, 2, 28, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}, 2 * 86400},
        {"whole leap year", {2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}, 366 * 86400},
        // Civil fields only: the hour a clock skips for daylight saving still counts.
        {"daylight-saving jump", {2026, 3, 8, 1, 59, 59}, {2026, 3, 8, 3, 0, 0}, 3601},
        {"later earlier", {2026, 1, 1, 0, 0, 10}, {2026, 1, 1, 0, 0, 0}, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The year-end row, for example, has 10 s left in the old year and 10 s gone in the new
        // one, so 20.
        EXPECT_EQ(c.later.secondsSince(c.earlier), c.seconds);
    }
}

TEST(PlatformDateTime, PlusSecondsRollsOverDaysMonthsAndYears) {
    EXPECT_EQ((DateTime{2024, 2, 28, 23, 59, 59}.plusSeconds(1)), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 2, 28, 23, 59, 59}.plusSeconds(1)), (DateTime{2026, 3, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 1, 1, 0, 0, 0}.plusSeconds(-1)), (DateTime{2025, 12, 31, 23, 59, 59}));
    // From 31 December, 31 days lead to 31 January, 28 more to 28 February, and the last 2 to 2
    // March.
    EXPECT_EQ((DateTime{2026, 12, 31, 12, 0, 0}.plusSeconds(86400 * 61)), (DateTime{2027, 3, 2, 12, 0, 0}));
}

TEST(PlatformDateTime, PlusSecondsUndoesSecondsSinceForRandomMoments) {
    // The fixed seed repeats the same offsets on each run, so a failure can be reproduced.
    std::mt19937 rng(5);
    // About 400 years either way, well inside years 1 to 9999. The LL suffix matters: the product
    // is over 12 billion, too large for a 32-bit int.
    std::uniform_int_distribution<long long> offsets(-400LL * 366 * 86400, 400LL * 366 * 86400);
    const DateTime base{2026, 6, 15, 13, 45, 30};
    for (int i = 0; i < 20000; ++i) {
        long long offset = offsets(rng);
        DateTime moved = base.plusSeconds(offset);
        ASSERT_TRUE(moved.isValid()) << offset;
        ASSERT_EQ(moved.secondsSince(base), offset);
        // Checks order as well as distance; for an offset of 0 both sides are false.
        ASSERT_EQ(offset > 0, moved > base) << offset;
    }
}

TEST(PlatformDateTime, ValidityFollowsTheCalendar) {
    EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59}.isValid()));
    EXPECT_TRUE((DateTime{2000, 2, 29, 0, 0, 0}.isValid()));
    EXPECT_TRUE((DateTime{9999, 12, 31, 0, 0, 0}.isValid()));
    // Each row breaks a single rule, so a failure points at one missing check. 2100 divides by 100
    // but not by 400, so it has no 29 February.
    const DateTime invalid[] = {
        {2026, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
        {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, -1, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const auto& t : invalid) {
        EXPECT_FALSE(t.isValid()) << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":"
                                  << t.minute << ":" << t.second;
    }
}

TEST(PlatformDateTime, ComparesInTimeOrder) {
    // Every field but the year is larger in the earlier moment, so the comparison has to start at
    // the year and work down.
    const DateTime earlier{2025, 12, 31, 23, 59, 59};
    const DateTime later{2026, 1, 1, 0, 0, 0};
    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    EXPECT_NE(earlier, later);
    EXPECT_LT((DateTime{2026, 1, 1, 8, 0, 0}), (DateTime{2026, 1, 1, 8, 0, 1}));
}

TEST(PlatformClock, ManualClockMovesOnlyWhenToldTo) {
    ManualClock clock(DateTime{2026, 12, 31, 23, 59, 30});
    // Reading the clock must not move it.
    EXPECT_EQ(clock.now(), clock.now());
    clock.advance(45);
    // 30 + 45 = 75 seconds: one minute, which turns the year, and 15 s over.
    EXPECT_EQ(clock.now(), (DateTime{2027, 1, 1, 0, 0, 15}));
    clock.advance(-15);
    EXPECT_EQ(clock.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    clock.set(DateTime{2024, 2, 29, 12, 0, 0});
    EXPECT_EQ(clock.now(), (DateTime{2024, 2, 29, 12, 0, 0}));
}

TEST(PlatformClock, SystemClockGivesAValidLocalTime) {
    SystemClock clock;
    // Reading through a const base reference shows that now() needs neither the concrete type nor
    // a mutable clock.
    const Clock& asClock = clock;
    EXPECT_TRUE(asClock.now().isValid());
}

}  // namespace
}  // namespace engine
