/*
 * Checks what the player sees and earns around a battle: the buy button, the camera shake, the
 * prize pointer and the bonus needle. Both reward widgets start from the coins won in the level,
 * which the balance already contains. A reward with factor n therefore adds only n - 1 further
 * shares, and it must pay once however often its button is pressed. Positions and zones are set by
 * hand, so the chosen factor does not depend on timing.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/battle/level_roster.h"
#include "game/battle/spin_prize.h"

namespace game {
namespace {

using testing::Battle;

TEST(Gunfire_UI, TheBuyButtonShowsOnlyWhenTheCoinsReachThePrice) {
    struct Case {
        int coins;
        bool shown;
    };
    // The price is 4, so 3 coins hide the button and exactly 4 show it: the comparison includes
    // the price itself.
    for (Case c : {Case{3, false}, Case{4, true}}) {
        Battle b(kBattleCells, [&](Battle& s) { s.store().setInt("coin", c.coins); });
        b.w.step();
        EXPECT_EQ(b.ui->btn_monster_->activeSelf(), c.shown) << c.coins;
        EXPECT_EQ(b.ui->txt_coin_monster->text, "4");
        EXPECT_EQ(b.ui->txt_mmoney->text, std::to_string(c.coins) + "K");
    }
}

TEST(StressReceiver, TraumaCapsAtOneAndTheCameraComesBackExactlyToRestWithinASecond) {
    engine::testing::World w;
    auto& cam = w->create("Camera");
    cam.setLocalPosition({1, 2, 3});
    cam.setLocalEulerAngles({10, 20, 0});
    engine::Quat rest = cam.localRotation();
    auto& stress = cam.add<StressReceiver>();
    // Two shocks of 0.6 would add up to 1.2, and the sum is held at 1.
    stress.InduceStress(0.6f);
    stress.InduceStress(0.6f);
    EXPECT_FLOAT_EQ(stress._trauma, 1);
    w.step(3);
    EXPECT_NE(cam.localPosition(), (engine::Vec3{1, 2, 3}));
    w.run(1.05f);
    EXPECT_FLOAT_EQ(stress._trauma, 0);
    EXPECT_NEAR((cam.localPosition() - engine::Vec3{1, 2, 3}).length(), 0, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(engine::dot(cam.localRotation(), rest)), 1, 1e-5f);
    // The remembered shake offset must also return to zero, or the next shake would start from a
    // shifted rest position.
    EXPECT_EQ(stress._lastPosition, engine::Vec3{});
}

TEST(MiniBoss_SpinPrize, ThePointerBouncesBetweenItsLimitsAndTheBandsGiveTheirFactors) {
    Battle b;
    auto& wheel = b.w->create("Wheel");
    auto& prize = wheel.add<MiniBoss_SpinPrize>();
    auto& pointer = wheel.createChild("Pointer");
    prize.arrow = pointer;
    prize.coin_text = wheel.createChild("Coins").add<engine::Text>();
    // At 1000 units a second the 480 units between the limits take about half a second, so the
    // loop sees the pointer turn.
    prize.speed_arrow = 1000;
    prize.min_dist_arrow = -240;
    prize.max_dist_arrow = 240;
    float lowest = 0, highest = 0;
    bool turned = false;
    for (int i = 0; i < 100; ++i) {
        b.w.step();
        float x = pointer.localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        turned = turned || prize.direction < 0;
    }
    EXPECT_TRUE(turned);
    // The extremes must equal the limits exactly; a pointer that overshot before turning would
    // fail here.
    EXPECT_FLOAT_EQ(highest, 240);
    EXPECT_FLOAT_EQ(lowest, -240);

    struct Band {
        float x;
        int factor;
    };
    // A band includes its lower edge and excludes its upper one: -52 already gives 5, 57 gives 4,
    // and 250 lies outside. Zero means that no band matched.
    for (Band band :
         {Band{-250, 2}, Band{-161, 2}, Band{-160, 3}, Band{-52.01f, 3}, Band{-52, 5}, Band{56.9f, 5},
          Band{57, 4}, Band{165, 2}, Band{249.9f, 2}, Band{250, 0}, Band{-251, 0}})
        EXPECT_EQ(MiniBoss_SpinPrize::factorAt(band.x), band.factor) << band.x;

    // The pointer is switched off so that the positions set below are the ones read.
    prize.active = false;
    b.ui->total_coin_in_level = 6;
    pointer.setLocalPosition({-52, 0, 0});
    prize.multi_spin_Wspin();
    EXPECT_EQ(prize.multi, 5);
    // Six level coins times the factor 5 make 30.
    EXPECT_EQ(prize.coin_text->text, "30M");
    pointer.setLocalPosition({250, 0, 0});
    prize.multi_spin_Wspin();
    EXPECT_EQ(prize.multi, 5) << "outside every band the last factor stays";
}

TEST(MiniBoss_SpinPrize, TheClaimPaysTheLevelsCoinsTimesTheFactorOnce) {
    Battle b(kBattleCells, [](Battle& s) { s.store().setInt("coin", 20); });
    auto& wheel = b.w->create("Wheel");
    auto& prize = wheel.add<MiniBoss_SpinPrize>();
    prize.arrow = wheel.createChild("Pointer");
    b.w.step();
    b.ui->total_coin_in_level = 8;  // already in the 20 coins
    prize.active = false;
    // Position 100 lies in the band from 57 up to 165, whose factor is 4.
    prize.arrow->setLocalPosition({100, 0, 0});
    prize.multi_spin_Wspin();
    prize.spin_Wbutton_Claim();
    prize.spin_Wbutton_Claim();
    // The 8 level coins are already among the 20, so the claim adds three more shares: 20 + 24 =
    // 44. The second claim adds nothing.
    EXPECT_EQ(b.store().getInt("coin"), 20 + 8 * 3);
    EXPECT_TRUE(b.ui->isDoubleCoins);
    EXPECT_EQ(b.ui->txt_mmoney->text, "44K");
}

TEST(BonusScript, ZonesNamedByTheirFactorPayOnceNonNumericZonesAreIgnoredAndHugeSumsClamp) {
    Battle b(kBattleCells, [](Battle& s) { s.store().setInt("coin", 10); });
    b.w.step();
    b.ui->total_coin_in_level = 10;
    auto& needle = b.w->create("Needle");
    // The needle stays inactive until its label is wired, so the script wakes with the label in
    // place and can show the unmultiplied reward.
    needle.setActive(false);
    auto& bonus = needle.createChild("Bonus").add<BonusScript>();
    bonus.updatereward = needle.createChild("Reward").add<engine::Text>();
    needle.setActive(true);
    EXPECT_EQ(bonus.updatereward->text, "10K");
    auto& zone = b.w->create("3");
    auto& bad = b.w->create("x3");
    // The zone's whole name must be a number; "x3" is not, so the factor stays 1.
    bonus.onTriggerEnter2D(bad);
    EXPECT_EQ(bonus.factor, 1);
    bonus.onTriggerEnter2D(zone);
    EXPECT_EQ(bonus.updatereward->text, "30K");
    bonus.ButtonClick();
    bonus.ButtonClick();
    bonus.RewardMultiplyer();
    // With factor 3 the payment is 10 * (3 - 1) = 20 on top of the 10 coins already held. The
    // later click and the direct call add nothing.
    EXPECT_EQ(b.store().getInt("coin"), 30) << "the level's 10 coins end three times over, once";

    // One billion times five alone passes the 32-bit maximum of 2,147,483,647, so the sum has to
    // be formed in a wider type before it is clamped.
    EXPECT_EQ(coinsAfterBonus(2'000'000'000, 1'000'000'000, 5), INT32_MAX);
}

}  // namespace
}  // namespace game
