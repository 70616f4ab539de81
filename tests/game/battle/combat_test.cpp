/*
 * Plays small battles step by step and checks how damage, payment and the end of a fight follow
 * from one another. Each test builds a squad from saved cell types, adds enemies by hand, steps
 * the world once so that the units stand in their lists, and then calls bumps, arrows or health
 * loss directly. A unit's death goes through its side to the controller, which settles the battle,
 * while the result screen opens only after a delay. The timing checks therefore run the world to
 * just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace game {
namespace {

using testing::Battle;

/// A squad of one monster (cell 0) and, when asked, one warrior (cell 1), on a grid of two cells.
Battle squad(bool warrior, int coins = 12) {
    // The callback fills the store that the units are built from. Every saved cell is zeroed first
    // because a fresh store yields a monster on cell 2 and a warrior on cell 12.
    return Battle(2, [warrior, coins](Battle& s) {
        for (int i = 0; i < kBattleCells; ++i) {
            s.store().setInt("monster_type" + std::to_string(i), 0);
            s.store().setInt("warrior_type" + std::to_string(i), 0);
        }
        s.store().setInt("monster_type0", 1);
        if (warrior) s.store().setInt("warrior_type1", 1);
        s.store().setInt("coin", coins);
    });
}

// Needs a living player monster that is already listed: at(0) throws on an empty list, so callers
// step the world first and take the reference before the monster dies.
wheel_Smonster& playerMonster(Battle& b) { return *b.players->list_active_monsters.at(0); }

TEST(wheel_Smonster, APlayerBumpHurtsBothByItsDamagePaysOnceAndBothBackOffThenChaseAgain) {
    Battle b = squad(false);
    auto& foe = b.enemyMonster({3, 0, 0}, 10, 7);
    b.w.step();
    auto& me = playerMonster(b);
    me.damage = 3;
    me.hit_coin = 5;
    me.object().setPosition({0, 0, 0});
    me.spin_Wset_destination(foe.object());
    foe.spin_Wset_destination(me.object());
    // Both sides report the same meeting, but only the player's call has an effect. Its damage of
    // 3 takes each unit from 10 to 7; had the enemy's 7 counted as well, the player would be at 0.
    me.spin_Wbump(foe.object());
    foe.spin_Wbump(me.object());
    EXPECT_EQ(me.health, 7);
    EXPECT_EQ(foe.health, 7) << "the enemy's own bump dealt nothing";
    // The squad starts with 12 coins and the hit pays 5. The second bump must not pay again, so
    // the balance is 17 and the level's own total is 5.
    EXPECT_EQ(b.store().getInt("coin"), 17);
    EXPECT_EQ(b.ui->txt_mmoney->text, "17K");
    EXPECT_EQ(b.ui->total_coin_in_level, 5);
    // Each unit retreats one unit directly away from the other: from 0 to -1, and from 3 to 4.
    EXPECT_NEAR(me.agent.destination.x, -1, 1e-5f);
    EXPECT_NEAR(foe.agent.destination.x, 4, 1e-5f);
    b.w.run(0.3f);
    EXPECT_LT(me.object().position().x, 0) << "still backing off";
    b.w.run(0.3f);
    EXPECT_NEAR(me.agent.destination.x, foe.object().position().x, 0.2f) << "chasing again";
}

TEST(wheel_Smonster, MonstersThatMeetBumpOnceAndHealthZeroIsDead) {
    Battle b = squad(false);
    // The enemy's health equals the damage set below, so a single bump must bring it to exactly
    // zero.
    auto& foe = b.enemyMonster({6, 0, 0}, 3, 1);
    b.w.step();
    auto& me = playerMonster(b);
    me.damage = 3;
    me.object().setPosition({0, 0, 0});
    b.controller->spin_Wfight();
    // The step limit keeps a fight that never meets from hanging the test; normally the loop ends
    // when the enemy dies.
    for (int i = 0; i < 200 && foe.active; ++i) b.w.step();
    EXPECT_EQ(foe.health, 0);
    EXPECT_FALSE(foe.active);
    EXPECT_TRUE(foe.thrown);
    // The player loses its own damage of 3 just once, although the bodies may touch for several
    // steps.
    EXPECT_EQ(me.health, me.max_health - 3);
    EXPECT_TRUE(b.controller->battle_decided);
    EXPECT_TRUE(me.frozen) << "bodies freeze when the battle ends";
}

TEST(BattleSide, AnEnemyDeathDoesNotFreezeThePlayersWhileTheBattleGoesOn) {
    Battle b = squad(false);
    auto& first = b.enemyMonster({3, 0, 0}, 1, 1);
    // The second enemy keeps its side alive, so the first death must neither stop the game nor
    // freeze the players.
    b.enemyMonster({3, 0, 3}, 10, 1);
    b.w.step();
    auto& me = playerMonster(b);
    first.spin_Wdecrease_health(1);
    EXPECT_FALSE(first.active);
    EXPECT_FALSE(me.frozen);
    EXPECT_TRUE(b.controller->game_run);
    EXPECT_EQ(b.enemies->list_active_monsters.size(), 1u);
}

TEST(BattleSide, TheLastEnemyEndsTheBattleOnceAndTheWinScreenFollowsLater) {
    Battle b = squad(true);
    auto& foe = b.enemyMonster({3, 0, 0}, 2, 1);
    b.w.step();
    auto& archer = *b.players->list_active_warriors.at(0);
    auto& arrowObject = archer.object().createChild("Arrow");
    auto& arrow = arrowObject.add<wheel_Sweapon>();
    arrowObject.setActive(false);
    archer.arrows.emplace_back(arrowObject);
    b.w.step();
    archer.spin_Wfight_arrow();
    EXPECT_TRUE(arrow.is_active);
    foe.spin_Wdecrease_health(2);
    EXPECT_FALSE(b.controller->game_run);
    EXPECT_TRUE(b.w.log().contains(engine::LogLevel::Info, "you win"));
    // Hitting the dead enemy again and repeating the defeat check must not declare a second win,
    // which is why the log lines are counted below.
    foe.spin_Wdecrease_health(5);
    b.enemies->checkDefeated();
    int wins = 0;
    for (const auto& line : b.w.log().lines()) wins += line.text == "you win";
    EXPECT_EQ(wins, 1);
    // Arrows are withdrawn on a step after the win, not within the call that kills the last enemy.
    b.w.step();
    EXPECT_FALSE(arrow.is_active) << "arrows in flight vanish";
    EXPECT_FALSE(arrowObject.activeSelf());
    // Together with the step above, this stops just short of the delay and the next run passes it,
    // so the win screen opens roughly 2.3 to 2.6 seconds after the kill.
    b.w.run(2.3f);
    EXPECT_FALSE(b.ui->winpanel->activeSelf());
    b.w.run(0.3f);
    EXPECT_TRUE(b.ui->winpanel->activeSelf());
    EXPECT_FALSE(b.ui->ingame->activeSelf());
}

TEST(BattleSide, TheLastPlayerUnitLosesAndTheLoseScreenShowsAfterOneAndAHalfSeconds) {
    Battle b = squad(false);
    b.enemyMonster({3, 0, 0});
    b.w.step();
    // The damage far exceeds the monster's health, and with no warrior in the squad this one death
    // loses the battle.
    playerMonster(b).spin_Wdecrease_health(100);
    EXPECT_TRUE(b.w.log().contains(engine::LogLevel::Info, "you lose"));
    b.w.run(1.4f);
    EXPECT_FALSE(b.ui->lose_panel->activeSelf());
    b.w.run(0.2f);
    EXPECT_TRUE(b.ui->lose_panel->activeSelf());
}

TEST(wheel_Swarrior, TheArrowIndexWrapsAndAPlayersArrowOnADeadUnitPaysButDealsNothing) {
    Battle b = squad(true, 0);
    auto& foe = b.enemyMonster({5, 0, 0}, 10, 1);
    b.enemyMonster({5, 0, 4}, 10, 1);
    b.w.step();
    auto& archer = *b.players->list_active_warriors.at(0);
    archer.hit_coin = 2;
    for (int i = 0; i < 2; ++i) {
        auto& a = archer.object().createChild("Arrow");
        a.add<wheel_Sweapon>();
        a.setActive(false);
        archer.arrows.emplace_back(a);
    }
    b.w.step();
    // Two arrows are loaded, so the index goes from 0 to 1 and the second shot brings it back to
    // 0.
    archer.spin_Wfight_arrow();
    EXPECT_EQ(archer.current_arrow_index, 1);
    archer.spin_Wfight_arrow();
    EXPECT_EQ(archer.current_arrow_index, 0);

    auto* weapon = archer.arrows[0]->get<wheel_Sweapon>();
    weapon->enemy = engine::Handle<engine::Component>(foe);
    // The target is marked dead by hand after being assigned, as if it had died while the arrow
    // was in flight.
    foe.active = false;
    int health = foe.health;
    weapon->is_active = true;
    weapon->spin_Won_reached();
    EXPECT_EQ(foe.health, health);
    // The purse began at 0, so these 2 coins are the payment for this one hit; the two shots above
    // paid nothing themselves.
    EXPECT_EQ(b.store().getInt("coin"), 2);
    EXPECT_FALSE(weapon->is_active);
}

TEST(BattleSide, AFightWithNoPlayerMonsterLeavesEnemyMonstersIdle) {
    Battle b = squad(true);
    auto& foe = b.enemyMonster({5, 0, 0});
    b.w.step();
    playerMonster(b).spin_Wdecrease_health(100);
    EXPECT_TRUE(b.controller->game_run) << "the archer still stands";
    // The archer is still alive but is no target for an enemy monster, so the choice leaves the
    // enemy without a target and with its agent off.
    b.enemies->spin_Wchoose_player_for_fight_start();
    EXPECT_FALSE(foe.agent.on);
    EXPECT_FALSE(foe.target);
}

}  // namespace
}  // namespace game
