/*
 * Checks the stage checklist: its rendered text, its open and close button, and what finishing
 * every objective of a stage sets off. The Objectives fixture saves the stage number, then builds
 * the controller, a hidden complete panel and five written lists for stages 0 to 4. The first step
 * links the controller to the checklist and opens the panel. Tests then complete objectives by
 * index and run the clock, because the text and the complete panel appear after delays.
 */
#include "game/core/objective_manager.h"

#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

TEST(ObjectiveManager, ChecklistNumbersEachLineStrikesTheDoneOnesAndSeparatesThem) {
    // The flags run parallel to the objectives, so only the second line, "Bin", is struck and
    // coloured.
    LevelObjectives stage{"Stage", {"Clean", "Bin", "Mop"}, {false, true, false}};
    // The rule of 21 hyphens stands between lines only: three objectives give two rules, and the
    // text ends with a plain newline.
    const std::string hyphens(21, '-');
    EXPECT_EQ(ObjectiveManager::objectivesTextOf(stage, engine::Color::green()),
              "1. Clean\n" + hyphens + "\n2. <color=#00FF00><s>Bin</s></color>\n" + hyphens + "\n3. Mop\n");
    EXPECT_EQ(ObjectiveManager::objectivesTextOf({"Empty", {}, {}}, engine::Color::green()), "");
}

struct Objectives {
    engine::testing::World w;
    // Initialised from w, so it has to stay declared below it.
    GameManager& gm = testing::makeCatalog(w.world(), {});
    ObjectiveManager* om = nullptr;
    explicit Objectives(int stage) {
        // Saved before anything is built, so that the components find their stage in the store at
        // the first step.
        store(w).setInt(keys::Level, stage);
        engine::World::BuildScope scope(w.world());
        auto& complete = w->create("CompletePanel");
        complete.setActive(false);
        gm.CompletePanel = complete;
        auto& o = w->create("Objectives");
        om = &o.add<ObjectiveManager>();
        auto& panel = o.createChild("ObjectivePanel");
        om->ObjectivePanel = panel;
        om->objectivesText = panel.createChild("Text").add<engine::Text>();
        // The done flags are left empty on purpose; the manager has to cope with a list shorter
        // than the objectives.
        for (int i = 0; i <= 4; ++i)
            om->levelObjectivesList.push_back({"Stage " + std::to_string(i), {"First", "Second"}, {}});
    }
};

TEST(ObjectiveManager, TheLastObjectiveOfStageTwoShowsTheCompletePanelASecondLater) {
    Objectives f(2);
    f.w.step();
    EXPECT_EQ(f.gm.objectiveManager.get(), f.om) << "the controller finds the list on its first frame";
    // Finishing the second objective first shows that completion depends on all flags being set,
    // not on reaching the last index.
    f.om->CompleteObjective(1);
    f.om->CompleteObjective(7);  // outside the list: ignored
    f.om->CompleteObjective(-1);
    EXPECT_FALSE(store(f.w).has(keys::Tutorial));
    f.om->CompleteObjective(0);
    EXPECT_EQ(store(f.w).getInt(keys::Tutorial), 1);
    // 0.9 s and then 0.2 s more put one check on either side of the one-second delay.
    f.w.run(0.9f);
    EXPECT_FALSE(f.gm.CompletePanel->activeSelf());
    f.w.run(0.2f);
    EXPECT_TRUE(f.gm.CompletePanel->activeSelf());
}

TEST(ObjectiveManager, CompletingStageFourDoesNothingMore) {
    Objectives f(4);
    f.w.step();
    f.om->CompleteObjective(0);
    f.om->CompleteObjective(1);
    f.w.run(2.f);
    EXPECT_FALSE(f.gm.CompletePanel->activeSelf());
    EXPECT_FALSE(store(f.w).has(keys::Tutorial));
    EXPECT_NE(f.om->objectivesText->text.find("<s>Second</s>"), std::string::npos);
}

TEST(ObjectiveManager, OpeningTheShopAtStageThreeCompletesItsFirstObjective) {
    Objectives f(3);
    f.w.step();
    f.gm.OPenCloseShopTag(true);
    // The stage number is the list index itself, so stage 3 reads entry 3 and not entry 2.
    EXPECT_TRUE(f.om->levelObjectivesList[3].completedObjectives[0]);
}

TEST(ObjectiveManager, TheButtonOpensWithTheTextHalfASecondLaterAndCloses) {
    Objectives f(1);
    f.w.step();  // the first frame opens the panel
    EXPECT_EQ(f.om->ClickValue, 1);
    EXPECT_FALSE(f.om->objectivesText->object().activeSelf());
    // Just over the half second, leaving a little room for the frame length.
    f.w.run(0.52f);
    EXPECT_TRUE(f.om->objectivesText->object().activeSelf());
    f.om->ObjectiveBtnFun();
    EXPECT_EQ(f.om->ClickValue, 0);
    EXPECT_FALSE(f.om->objectivesText->object().activeSelf());
}

TEST(ObjectiveManager, AStagePastTheWrittenListsShowsItsOwnObjectives) {
    // Stage 9 lies beyond the five written lists. The first step extends them to ten entries,
    // indices 0 to 9, and the new entry carries the same two objectives as the written ones.
    Objectives f(9);
    f.w.step();
    EXPECT_FALSE(f.w.log().contains(engine::LogLevel::Error, "no entry for stage"));
    ASSERT_EQ(f.om->levelObjectivesList.size(), 10u);
    EXPECT_EQ(f.om->levelObjectivesList[9].levelName, "Level 9");
    f.om->CompleteObjective(0);
    EXPECT_EQ(f.om->objectivesText->text,
              "1. <color=#00FF00><s>First</s></color>\n" + std::string(21, '-') + "\n2. Second\n");
}

TEST(ObjectiveManager, WithoutAnyListTheChecklistIsEmptyAndNeverCompletes) {
    Objectives f(2);
    // Emptied before the first step, so there is no written list from which to make an entry for
    // stage 2.
    f.om->levelObjectivesList.clear();
    f.w.step();
    f.om->CompleteObjective(0);
    f.w.run(1.5f);
    EXPECT_EQ(f.om->objectivesText->text, "");
    EXPECT_FALSE(f.gm.CompletePanel->activeSelf());
    EXPECT_FALSE(store(f.w).has(keys::Tutorial));
}

TEST(ObjectiveManager, ClosingWithinHalfASecondKeepsTheTextHidden) {
    Objectives f(1);
    f.w.step();  // opens
    f.w.run(0.2f);
    // The text was due 0.5 s after opening and the panel closes at 0.2 s. The next second runs
    // past that moment, so a reveal left pending would show up here.
    f.om->ObjectiveBtnFun();  // closed before the text was due
    f.w.run(1.f);
    EXPECT_FALSE(f.om->objectivesText->object().activeSelf());
    EXPECT_FALSE(f.om->ObjectivePanel->activeSelf());
}

TEST(ObjectiveManager, ALevelUpDuringTheDayStillCompletesTheStageShown) {
    Objectives f(2);
    f.w.step();
    // Only the saved level changes. The checklist was loaded for stage 2, so the completion has to
    // follow the loaded stage and not read the store again.
    store(f.w).setInt(keys::Level, 3);  // eleven sales later
    f.om->CompleteObjective(0);
    f.om->CompleteObjective(1);
    f.w.run(1.1f);
    EXPECT_TRUE(f.gm.CompletePanel->activeSelf());
    EXPECT_EQ(store(f.w).getInt(keys::Tutorial), 1) << "stage 2's completion is not skipped";
}

}  // namespace
}  // namespace game
