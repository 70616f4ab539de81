#include "engine/platform/culture.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

struct TextCase {
    DateTime time;
    const char* enUS;
    const char* invariant;
};

// Midnight and noon are where 12-hour texts go wrong.
const TextCase kTexts[] = {
    {{2026, 12, 23, 8, 30, 41}, "12/23/2026 8:30:41 AM", "12/23/2026 08:30:41"},
    {{2026, 1, 5, 0, 0, 0}, "1/5/2026 12:00:00 AM", "01/05/2026 00:00:00"},
    {{2026, 1, 5, 0, 59, 59}, "1/5/2026 12:59:59 AM", "01/05/2026 00:59:59"},
    {{2026, 1, 5, 12, 0, 0}, "1/5/2026 12:00:00 PM", "01/05/2026 12:00:00"},
    {{2026, 1, 5, 11, 59, 59}, "1/5/2026 11:59:59 AM", "01/05/2026 11:59:59"},
    {{2026, 7, 4, 13, 5, 9}, "7/4/2026 1:05:09 PM", "07/04/2026 13:05:09"},
    {{2024, 2, 29, 23, 59, 59}, "2/29/2024 11:59:59 PM", "02/29/2024 23:59:59"},
    {{5, 1, 1, 0, 0, 0}, "1/1/0005 12:00:00 AM", "01/01/0005 00:00:00"},
};

TEST(PlatformCulture, FormatsTheGeneralDateAndTime) {
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.enUS);
        EXPECT_EQ(Culture::enUS().formatGeneral(c.time), c.enUS);
        EXPECT_EQ(Culture::invariant().formatGeneral(c.time), c.invariant);
    }
}

TEST(PlatformCulture, ParsesTheGeneralDateAndTime) {
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.enUS);
        DateTime us;
        DateTime inv;
        ASSERT_TRUE(Culture::enUS().parseGeneral(c.enUS, us));
        ASSERT_TRUE(Culture::invariant().parseGeneral(c.invariant, inv));
        EXPECT_EQ(us, c.time);
        EXPECT_EQ(inv, c.time);
    }
}

TEST(PlatformCulture, RoundTripsRandomMomentsInBothCultures) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<long long> offsets(-3000LL * 365 * 86400, 3000LL * 365 * 86400);
    const DateTime base{5000, 6, 15, 12, 0, 0};
    for (const Culture& culture : {Culture::enUS(), Culture::invariant()}) {
        for (int i = 0; i < 5000; ++i) {
            DateTime t = base.plusSeconds(offsets(rng));
            std::string text = culture.formatGeneral(t);
            DateTime back;
            ASSERT_TRUE(culture.parseGeneral(text, back)) << culture.name() << ": " << text;
            ASSERT_EQ(back, t) << text;
        }
    }
}

TEST(PlatformCulture, OneLetterFieldsAlsoReadTwoDigits) {
    DateTime t;
    ASSERT_TRUE(Culture::enUS().parseGeneral("01/05/2026 08:07:06 PM", t));
    EXPECT_EQ(t, (DateTime{2026, 1, 5, 20, 7, 6}));
}

TEST(PlatformCulture, RejectsTextThatIsNotItsGeneralForm) {
    const char* enUSRejects[] = {
        "",
        "garbage",
        "12/23/2026 8:30:41",      // no designator
        "12/23/2026 8:30:41 AM ",  // trailing space
        "12/23/2026 8:30:41 AMX",  // trailing junk
        " 12/23/2026 8:30:41 AM",  // leading space
        "12/23/2026  8:30:41 AM",  // double space
        "12/23/2026 8:30:41 am",   // designators are upper case
        "12/23/2026 8:30:41 A",    // cut short
        "12/23/2026 8:30",         // cut short
        "12/23/26 8:30:41 AM",     // two-digit year
        "12/23/20266 8:30:41 AM",  // five-digit year
        "123/1/2026 8:30:41 AM",   // three-digit month
        "+1/1/2026 8:30:41 AM",    // sign
        "1/1/2026 8:3:41 AM",      // minutes need two digits
        "1/1/2026 8:30:4 AM",      // seconds need two digits
        "13/1/2026 1:00:00 AM",    // month
        "0/1/2026 1:00:00 AM",     // month
        "2/29/2026 1:00:00 AM",    // no leap day in 2026
        "4/31/2026 1:00:00 AM",    // April has 30 days
        "1/0/2026 1:00:00 AM",     // day
        "1/1/0000 1:00:00 AM",     // year
        "1/1/2026 0:00:00 AM",     // 12-hour clock has no hour 0
        "1/1/2026 13:00:00 PM",    // nor hour 13
        "1/1/2026 1:60:00 AM",     // minute
        "1/1/2026 1:00:60 AM",     // second
        "1/1/2026-1:00:00 AM",     // separator
        "12/23/2026 08:30:41",     // invariant text
    };
    const char* invariantRejects[] = {
        "1/05/2026 00:00:00",     // month needs two digits
        "01/5/2026 00:00:00",     // day needs two digits
        "01/05/2026 0:00:00",     // hour needs two digits
        "01/05/2026 24:00:00",    // hour
        "12/23/2026 8:30:41 AM",  // en-US text
        "01/05/2026 00:00:00\n",  // trailing newline
    };
    const DateTime untouched{2001, 2, 3, 4, 5, 6};
    auto expectRejected = [&](const Culture& culture, const char* text) {
        SCOPED_TRACE(culture.name() + ": \"" + text + "\"");
        DateTime out = untouched;
        EXPECT_FALSE(culture.parseGeneral(text, out));
        EXPECT_EQ(out, untouched);
    };
    for (const char* text : enUSRejects) expectRejected(Culture::enUS(), text);
    for (const char* text : invariantRejects) expectRejected(Culture::invariant(), text);
}

}  // namespace
}  // namespace engine
