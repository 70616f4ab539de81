/*
 * Checks how floats and integers become the texts shown for amounts. Two roundings to cents exist
 * side by side and differ on ties: roundToCents works in single precision and picks the even cent,
 * while fixed2 rounds the exact stored value away from zero. general() writes the shortest text
 * that reads back as the same float, and money() puts a dollar sign before the general text of the
 * rounded amount. Tables cover the edges, and seeded random runs cover the wide range between
 * them.
 */
#include "engine/format/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace engine::format {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN compares unequal even to itself, so its checks go through isnan or the written text instead
// of EXPECT_EQ on the value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FloatCase {
    float value;
    float expected;
};

TEST(FormatRoundToCents, HalvesGoToTheEvenCentInSinglePrecision) {
    // The tie is judged after multiplying by 100 as a float: 0.125 gives 12.5 and goes to the even
    // 12, while 0.375 gives 37.5 and goes to the even 38.
    const FloatCase cases[] = {
        {0.125f, 0.12f},
        {0.135f, 0.14f},
        {0.375f, 0.38f},
        {0.625f, 0.62f},
        {-0.125f, -0.12f},
        {-0.625f, -0.62f},
        {-12.5f, -12.5f},
        {1500.0f, 1500.0f},
        {0.1f + 0.2f, 0.3f},
        {1.004f, 1.0f},
        {1.006f, 1.01f},
        {-0.001f, 0.0f},
        {0.0049f, 0.0f},
        // 1499.995f times 100 rounds to the float 149999.5, a tie that goes up to the even 150000.
        {1499.995f, 1500.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Exact comparison is intended, as a result must be the very float nearest to its cent
        // value. It does not tell -0 from 0, so the sign of a rounded -0.001 is not checked here.
        EXPECT_EQ(roundToCents(c.value), c.expected);
    }
}

TEST(FormatRoundToCents, PassesNonFiniteValuesThrough) {
    EXPECT_TRUE(std::isnan(roundToCents(kNaN)));
    EXPECT_EQ(roundToCents(kInf), kInf);
    EXPECT_EQ(roundToCents(-kInf), -kInf);
}

// Rounding a rounded amount again must change nothing, or values would drift each time they pass
// through. The fixed seed repeats the same inputs on each run.
TEST(FormatRoundToCents, IsStableOnItsOwnResults) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> amounts(-100000.0f, 100000.0f);
    for (int i = 0; i < 10000; ++i) {
        float once = roundToCents(amounts(rng));
        ASSERT_EQ(roundToCents(once), once) << once;
    }
}

struct TextCase {
    float value;
    const char* expected;
};

TEST(FormatGeneral, WritesShortestPlainTexts) {
    // Plain form holds from 0.0001 up to 1e14 in this table, and the next powers of ten on either
    // side switch to an exponent. Negative zero loses its sign.
    const TextCase cases[] = {
        {1500.0f, "1500"},
        {12.5f, "12.5"},
        {0.12f, "0.12"},
        {-12.5f, "-12.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.1f + 0.2f, "0.3"},
        {1.1f, "1.1"},
        {0.0001f, "0.0001"},
        {0.000123f, "0.000123"},
        {13.0f, "13"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},  // the float is 123456792; 9 digits are the shortest that read back
        {1e14f, "100000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(general(c.value), c.expected);
    }
}

TEST(FormatGeneral, UsesScientificFormOnlyForExtremeMagnitudes) {
    // The exponent carries a sign and at least two digits, as in 1E-05. The smallest float is
    // about 1.4e-45, yet 1E-45 is enough to read back as the same value.
    const TextCase cases[] = {
        {0.00001f, "1E-05"},
        {-0.0000125f, "-1.25E-05"},
        {1e15f, "1E+15"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(general(c.value), c.expected);
    }
}

// Every finite float, written and read back, is the same float; plain texts carry no redundant zeros.
TEST(FormatGeneral, ReadsBackAsTheSameFloatForRandomBitPatterns) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 200000) {
        float v = std::bit_cast<float>(bits(rng));
        // Random bits also form infinities and NaN, which have no number to read back. They are
        // skipped without counting, so 200000 finite values are really tested.
        if (!std::isfinite(v)) continue;
        ++checked;
        std::string text = general(v);
        float back = 0.0f;
        auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // Reaching the end of the text proves that the parser accepted all of it, not just a valid
        // beginning.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        // Float equality lets negative zero pass, though it is written as "0" and loses its sign.
        ASSERT_EQ(back, v) << text;
        // Only texts with a decimal point are checked for a last zero, because in a whole number
        // such as 100 the zeros carry value.
        if (text.find('E') == std::string::npos && text.find('.') != std::string::npos) {
            ASSERT_NE(text.back(), '0') << text;
        }
    }
}

TEST(FormatGeneral, ReadsBackForRandomShopAmounts) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> amounts(-1e6f, 1e6f);
    for (int i = 0; i < 100000; ++i) {
        float v = roundToCents(amounts(rng));
        std::string text = general(v);
        // Amounts rounded to cents are either 0 or at least 0.01, and here they stay within a
        // million, so none may need an exponent.
        ASSERT_EQ(text.find('E'), std::string::npos) << text;
        ASSERT_EQ(std::stof(text), v) << text;
    }
}

TEST(FormatFixed2, RoundsTheExactValueHalfAwayFromZero) {
    // What counts is the stored float, not the decimal in the source: 0.125 is exact and goes up
    // to 0.13, but 1.005f lies slightly below 1.005 and gives 1.00. Results that round to zero
    // carry no minus sign, even from -0.005f.
    const TextCase cases[] = {
        {0.125f, "0.13"},
        {-0.125f, "-0.13"},
        {0.375f, "0.38"},
        {1.005f, "1.00"},
        {2.675f, "2.67"},
        {0.5f, "0.50"},
        {12.5f, "12.50"},
        {-12.5f, "-12.50"},
        {0.0f, "0.00"},
        {-0.001f, "0.00"},
        {-0.005f, "0.00"},
        {-0.0f, "0.00"},
        {0.07f, "0.07"},
        {-0.07f, "-0.07"},
        {1500.0f, "1500.00"},
        {1e10f, "10000000000.00"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.00"},
        {kNaN, "NaN"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(fixed2(c.value), c.expected);
    }
}

TEST(FormatInteger, WritesDecimalIntegersAcrossTheWholeRange) {
    EXPECT_EQ(integer(0), "0");
    EXPECT_EQ(integer(42), "42");
    EXPECT_EQ(integer(-7), "-7");
    // The smallest value has no positive counterpart in long long, so negating it before writing
    // the digits would overflow.
    EXPECT_EQ(integer(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(integer(std::numeric_limits<long long>::max()), "9223372036854775807");
}

TEST(FormatMoney, PrefixesTheRoundedGeneralText) {
    // Ties follow roundToCents and not fixed2, so 0.125 shows as $0.12. The minus sign comes after
    // the dollar sign, and unneeded decimals are dropped, as in $13.
    const TextCase cases[] = {
        {1500.0f, "$1500"}, {0.12f, "$0.12"}, {-12.5f, "$-12.5"}, {0.125f, "$0.12"},     {0.135f, "$0.14"},
        {13.0f, "$13"},     {0.0f, "$0"},     {-0.001f, "$0"},    {0.1f + 0.2f, "$0.3"}, {1499.995f, "$1500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(money(c.value), c.expected);
    }
}

}  // namespace
}  // namespace engine::format
