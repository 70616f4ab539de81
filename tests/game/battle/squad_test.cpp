/*
 * Exercises the grid where the player arranges, merges and buys units before a fight. A saved type
 * of 0 means an empty cell and type n shows the model at index n - 1. Every move has to keep four
 * things in step: the cell's flags and models, the list of active units, the ordered list of empty
 * cells, and the saved types. The tests drive moves through drag or through the begin, hover and
 * drop calls it stands for, then compare these records.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace game {
namespace {

using testing::Battle;

// Overwrites one cell's saved type; called from a setup callback, it decides what the grid starts
// with, and level 0 clears a default unit.
void put(Battle& b, int cell, const char* prefix, int level) {
    b.store().setInt(std::string(prefix) + std::to_string(cell), level);
}

TEST(MiniBoss_Scontroller, AFreshSquadHasAMonsterOnCellTwoAndAWarriorOnCellTwelve) {
    Battle b;
    b.w.step();
    ASSERT_EQ(b.players->list_active_monsters.size(), 1u);
    ASSERT_EQ(b.players->list_active_warriors.size(), 1u);
    EXPECT_EQ(&b.players->list_active_monsters[0]->object(), b.cells[2]->list_dinosaurs[0].get());
    EXPECT_EQ(&b.players->list_active_warriors[0]->object(), b.cells[12]->list_warriors[0].get());
    EXPECT_TRUE(b.cells[2]->list_dinosaurs[0]->activeSelf());
    // Fifteen cells less the two occupied ones leave 13, listed in ascending cell order.
    ASSERT_EQ(b.controller->list_empty_cadres.size(), 13u);
    std::vector<MiniBoss_Scadre*> expected;
    for (int i = 0; i < kBattleCells; ++i)
        if (i != 2 && i != 12) expected.push_back(b.cells[static_cast<size_t>(i)]);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(b.controller->list_empty_cadres[i].get(), expected[i]);
}

TEST(MiniBoss_Scontroller, TwoLevelThreeMonstersMergeIntoALevelFourAndTheOriginJoinsTheEndOfTheEmptyList) {
    Battle b(kBattleCells, [](Battle& s) {
        // Removes the default monster from cell 2, so the two level-three monsters are the only
        // ones and the merge leaves a single active unit.
        put(s, 2, "monster_type", 0);
        put(s, 0, "monster_type", 3);
        put(s, 1, "monster_type", 3);
        s.store().setInt("count_monster", 5);
    });
    b.w.step();
    b.drag(0, 1);
    EXPECT_FALSE(b.cells[0]->has_din);
    EXPECT_EQ(b.cells[1]->monster_type, 4);
    // Level 4 is the model at index 3. The level-three models at index 2 must be hidden in both
    // the target and the origin.
    EXPECT_TRUE(b.cells[1]->list_dinosaurs[3]->activeSelf());
    EXPECT_FALSE(b.cells[1]->list_dinosaurs[2]->activeSelf());
    EXPECT_FALSE(b.cells[0]->list_dinosaurs[2]->activeSelf());
    // The freed cell goes to the end of the empty list instead of back to its sorted place, which
    // affects the order in which cells are filled later.
    EXPECT_EQ(b.emptyIndexOf(b.cells[0]), static_cast<int>(b.controller->list_empty_cadres.size()) - 1);
    ASSERT_EQ(b.players->list_active_monsters.size(), 1u);
    EXPECT_EQ(&b.players->list_active_monsters[0]->object(), b.cells[1]->list_dinosaurs[3].get());
    EXPECT_EQ(b.saved("monster_type", 0), 0);
    EXPECT_EQ(b.saved("monster_type", 1), 4);
    EXPECT_EQ(b.store().getInt("count_monster"), 5) << "level 4 was unlocked already";
    EXPECT_FALSE(b.ui->new_character_monster_panel->activeSelf());
}

TEST(MiniBoss_Scontroller, OnlyTheFirstLevelTwoMonsterRaisesTheCountAndOpensTheNotice) {
    Battle b(kBattleCells, [](Battle& s) {
        // Two pairs of level-one monsters allow the same merge twice; cell 2 is skipped because
        // the default monster stands there.
        for (int c : {0, 1, 3, 4}) put(s, c, "monster_type", 1);
    });
    b.w.step();
    b.drag(0, 1);
    EXPECT_EQ(b.store().getInt("count_monster"), 2);
    EXPECT_TRUE(b.ui->new_character_monster_panel->activeSelf());
    // Closed by hand so that the panel would be seen opening again if the second merge raised the
    // notice.
    b.ui->spin_Wbtn_close_new_character_monster_panel();
    b.drag(3, 4);
    EXPECT_EQ(b.cells[4]->monster_type, 2);
    EXPECT_EQ(b.store().getInt("count_monster"), 2);
    EXPECT_FALSE(b.ui->new_character_monster_panel->activeSelf());
}

TEST(MiniBoss_Scontroller, TopLevelUnitsDoNotMergeAndTheDraggedOneGoesBack) {
    Battle b(kBattleCells, [](Battle& s) {
        put(s, 0, "monster_type", kTopMonsterLevel);
        put(s, 1, "monster_type", kTopMonsterLevel);
        put(s, 5, "warrior_type", kTopWarriorLevel);
        put(s, 6, "warrior_type", kTopWarriorLevel);
    });
    b.w.step();
    b.drag(0, 1);
    b.drag(5, 6);
    EXPECT_EQ(b.cells[0]->monster_type, kTopMonsterLevel);
    EXPECT_EQ(b.cells[1]->monster_type, kTopMonsterLevel);
    EXPECT_EQ(b.cells[5]->warrior_type, kTopWarriorLevel);
    EXPECT_EQ(b.cells[6]->warrior_type, kTopWarriorLevel);
    // The two placed units and the default one of each kind make 3; a merge would have left 2.
    EXPECT_EQ(b.players->list_active_monsters.size(), 3u);
    EXPECT_EQ(b.players->list_active_warriors.size(), 3u);
    EXPECT_EQ(b.cells[0]->dinosaur_parent->position(), b.cells[0]->pos);
}

TEST(MiniBoss_Scontroller, DropsOnTheOriginOrOnTheOtherKindReturnTheUnitAndMovesToEmptyCellsAreSaved) {
    Battle b;
    b.w.step();
    b.controller->beginDragOn(*b.cells[2]);
    b.controller->hoverOn(*b.cells[2]);
    // Stands in for the pointer's movement: the model is away from its cell when the drop comes,
    // so the return is visible.
    b.cells[2]->dinosaur_parent->setPosition({5, 0.5f, 5});
    b.controller->drop();
    EXPECT_EQ(b.cells[2]->dinosaur_parent->position(), b.cells[2]->pos);
    EXPECT_TRUE(b.cells[2]->has_din);

    // Monsters and warriors never share or swap cells.
    b.drag(2, 12);  // a warrior stands there: the origin stays the target
    EXPECT_TRUE(b.cells[2]->has_din);
    EXPECT_TRUE(b.cells[12]->has_warrior);
    EXPECT_FALSE(b.cells[12]->has_din);

    b.drag(2, 7);
    EXPECT_FALSE(b.cells[2]->has_din);
    EXPECT_TRUE(b.cells[7]->has_din);
    EXPECT_EQ(b.saved("monster_type", 2), 0);
    EXPECT_EQ(b.saved("monster_type", 7), 1);
    EXPECT_EQ(&b.players->list_active_monsters[0]->object(), b.cells[7]->list_dinosaurs[0].get());
    EXPECT_EQ(b.emptyIndexOf(b.cells[7]), -1);
    // Cell 7 has left the empty list and cell 2 has joined it at the end, so the list's length
    // stays the same.
    EXPECT_EQ(b.emptyIndexOf(b.cells[2]), static_cast<int>(b.controller->list_empty_cadres.size()) - 1);
}

TEST(MiniBoss_Scontroller, BuyingTakesThePriceSavesAtOnceAndAFullGridSaysListIsEmpty) {
    // The default monster holds cell 2 of the three, which leaves cells 0 and 1 to buy into. At 4
    // coins a unit, 9 coins fall to 5 and then to 1.
    Battle b(3, [](Battle& s) { s.store().setInt("coin", 9); });
    b.w.step();
    b.controller->spin_Wadd_monster_to_scene();
    EXPECT_EQ(b.store().getInt("coin"), 5);
    EXPECT_TRUE(b.cells[0]->has_din);
    EXPECT_EQ(b.saved("monster_type", 0), 1) << "a bought unit is saved before it is ever moved";
    b.controller->spin_Wadd_warrior_to_scene();
    EXPECT_EQ(b.store().getInt("coin"), 1);
    EXPECT_TRUE(b.cells[1]->has_warrior);
    EXPECT_EQ(b.saved("warrior_type", 1), 1);
    // Refills the purse so that the full grid, and not a lack of money, is what stops the next
    // purchase. Nothing may be charged for it.
    b.store().setInt("coin", 40);
    b.controller->spin_Wadd_monster_to_scene();
    EXPECT_TRUE(b.w.log().contains(engine::LogLevel::Info, "list is empty"));
    EXPECT_EQ(b.store().getInt("coin"), 40);
    EXPECT_EQ(b.players->list_active_monsters.size(), 2u);
}

TEST(MiniBoss_Scontroller, PastTheLastTemplateTheLastFormationIsPlayedAgain) {
    Battle b;
    // The fixture already supplies one formation, so this one has index 1, and level 7 falls back
    // to it.
    b.controller->levels_list.push_back(engine::Template("Second", [](engine::Object&) {}));
    EXPECT_EQ(b.controller->templateIndexFor(0), 0);
    EXPECT_EQ(b.controller->templateIndexFor(1), 1);
    EXPECT_EQ(b.controller->templateIndexFor(7), 1);
}

}  // namespace
}  // namespace game
