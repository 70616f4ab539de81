/*
 * Runs a table of easing curves through one set of checks: exact values at both ends, the midpoint
 * within 1e-5, clamping outside 0 to 1, and a round trip from curve to name and back.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    // May lie outside 0 to 1: InBack is below zero here and OutBack above one, so only progress is
    // clamped, not the result.
    float half;  // value at t = 0.5
};

// Values at the midpoint, from the curves' closed forms.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},        {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},    {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},     {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(engine::toString(c.ease)));
        EXPECT_EQ(engine::evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(engine::evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(engine::evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(engine::evaluate(c.ease, -3.f), 0.f) << "progress is clamped";
        EXPECT_EQ(engine::evaluate(c.ease, 7.f), 1.f);
        Ease parsed{};
        ASSERT_TRUE(engine::parseEase(engine::toString(c.ease), parsed));
        EXPECT_EQ(parsed, c.ease);
    }
    Ease unchanged = Ease::OutBounce;
    // The text starts with the enumerator name OutQuad, so matching by prefix would accept it; a
    // failed parse must also leave the output as it was.
    EXPECT_FALSE(engine::parseEase("OutQuadratic", unchanged));
    EXPECT_EQ(unchanged, Ease::OutBounce);
}

}  // namespace
