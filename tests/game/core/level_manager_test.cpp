/*
 * Checks the shop's ledger: cash, level progress and weekday, each with its label and saved key,
 * and the chain of tutorial steps. Some tests call the ledger directly, while others step the
 * world so that the first frame loads the saved values, which must be stored before that step.
 * Level progress runs in points up to 100 and is shown as a fraction of the bar. The tutorial
 * tests use a fixture that records which steps have begun, since the current index, the label and
 * the click sound must move together.
 */
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::makeLedger;
using testing::store;

TEST(LevelManager, CashShowsRoundedCentsAndSavesTheUnroundedBalance) {
    struct Case {
        float cash;
        const char* shown;
    };
    // The label drops trailing zeros, so 12.5 has one decimal and 1500 none, and a minus sign
    // comes after the dollar sign. For 0.125 the cents are 12.5, which round to the even 12.
    const Case cases[] = {
        {0.125f, "$0.12"},                      // an exact half goes to the even cent
        {0.135f, "$0.14"}, {-12.5f, "$-12.5"},  // tax may leave the balance negative
        {1500.f, "$1500"}, {12.5f, "$12.5"},
    };
    for (const Case& c : cases) {
        engine::testing::World w;
        auto& lm = makeLedger(w.world());
        lm.cashMoney = c.cash;
        lm.UpdateCash();
        EXPECT_EQ(lm.Cash->text, c.shown) << c.cash;
        // The store keeps 0.125 even when the label says 0.12, so rounding for display never eats
        // into the balance.
        EXPECT_FLOAT_EQ(store(w).getFloat(keys::Cash), c.cash) << c.cash;
    }
}

TEST(LevelManager, CashSetterLoadsTheSavedBalanceOr1500) {
    engine::testing::World w;
    auto& lm = makeLedger(w.world());
    // On an empty store the default is also written back, not just shown.
    lm.CashSetter();
    EXPECT_EQ(lm.Cash->text, "$1500");
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::Cash), 1500.f);
    // Changed behind the ledger's back: the second call must read the store again and not keep its
    // 1500.
    store(w).setFloat(keys::Cash, 7.25f);
    lm.CashSetter();
    EXPECT_EQ(lm.Cash->text, "$7.25");
}

TEST(LevelManager, FirstFrameOnAnEmptyStoreSavesLevelOneWithAnEmptyBarOnMonday) {
    engine::testing::World w;
    auto& lm = makeLedger(w.world());
    w.step();
    EXPECT_EQ(lm.level_txt->text, "1");
    EXPECT_FLOAT_EQ(lm.level_fillbar->fillAmount(), 0.f);
    EXPECT_EQ(lm.day_txt->text, "Monday");
    EXPECT_EQ(store(w).getInt(keys::Level), 1);
    EXPECT_TRUE(store(w).has(keys::FLevel));
    // Monday is shown as the default without being saved, unlike the level and its points.
    EXPECT_FALSE(store(w).has(keys::Day));
}

TEST(LevelManager, RestartShowsTheSavedBarAndKeepsIt) {
    engine::testing::World w;
    // Saved before the ledger's first frame. The 60 points become a fill of 0.6, and day 5 counted
    // from Monday as 0 is Saturday.
    store(w).setInt(keys::Level, 4);
    store(w).setFloat(keys::FLevel, 60.f);
    store(w).setInt(keys::Day, 5);
    auto& lm = makeLedger(w.world());
    w.step();
    EXPECT_EQ(lm.level_txt->text, "4");
    EXPECT_FLOAT_EQ(lm.level_fillbar->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::FLevel), 60.f);
    EXPECT_EQ(lm.day_txt->text, "Saturday");
}

TEST(LevelManager, ElevenApprovedCheckoutsMakeOneLevel) {
    engine::testing::World w;
    auto& lm = makeLedger(w.world());
    w.step();
    // Ten sales of 10 points reach exactly 100, which fills the bar but does not yet raise the
    // level.
    for (int sale = 1; sale <= 10; ++sale) lm.UpdateFillAmount(10);
    EXPECT_FLOAT_EQ(lm.fillamount, 100.f);
    EXPECT_FLOAT_EQ(lm.level_fillbar->fillAmount(), 1.f) << "ten sales fill the bar";
    EXPECT_EQ(lm.level_txt->text, "1") << "a full bar is not a level yet";

    lm.UpdateFillAmount(10);  // the eleventh: its points are not counted
    EXPECT_EQ(lm.level, 2);
    EXPECT_EQ(lm.level_txt->text, "2");
    // The full bar is noticed before points are added, so the eleventh sale leaves 0 and not 10.
    EXPECT_FLOAT_EQ(lm.fillamount, 0.f);
    EXPECT_FLOAT_EQ(lm.level_fillbar->fillAmount(), 0.f);
    EXPECT_EQ(store(w).getInt(keys::Level), 2);
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::FLevel), 0.f);
}

TEST(LevelManager, WeekdaysAdvanceAndSundayWrapsToMonday) {
    struct Case {
        int from;
        int to;
        const char* shown;
    };
    const Case cases[] = {{0, 1, "Tuesday"}, {5, 6, "Sunday"}, {6, 0, "Monday"}};
    for (const Case& c : cases) {
        engine::testing::World w;
        auto& lm = makeLedger(w.world());
        // Set directly without a first frame, so UpdateDay starts from this value and nothing is
        // loaded over it.
        lm.Day = c.from;
        lm.UpdateDay();
        EXPECT_EQ(lm.Day, c.to);
        // The default of -1 matters for the Sunday row: there the saved day is 0, which a missing
        // key must not imitate.
        EXPECT_EQ(store(w).getInt(keys::Day, -1), c.to);
        EXPECT_EQ(lm.day_txt->text, c.shown);
    }
}

TEST(LevelManager, LoadDayOutsideTheWeekLeavesTheLabel) {
    engine::testing::World w;
    auto& lm = makeLedger(w.world());
    // Sets a known label first; 7 and -1 lie just outside the range 0 to 6 on either side and must
    // leave it alone.
    lm.LoadDay(3);
    lm.LoadDay(7);
    lm.LoadDay(-1);
    EXPECT_EQ(lm.day_txt->text, "Thursday");
}

// ---- tutorial chain ----

struct Chain {
    // The world comes first because the ledger reference below is initialised from it.
    engine::testing::World w;
    LevelManager& lm = makeLedger(w.world());
    // Indices of the steps whose event fired, in order.
    std::vector<int> begun;
    // The listeners capture this, so a Chain has to stay where it was built and must not be copied
    // or moved. The index is captured by value, so each listener keeps its own step.
    explicit Chain(int steps) {
        testing::makeSoundManager(w.world());
        for (int i = 0; i < steps; ++i) {
            game::Tasks t;
            t.Tasks_txt = "step " + std::to_string(i);
            t.task_event.addListener([this, i] { begun.push_back(i); });
            lm.Tasks.push_back(std::move(t));
        }
    }
};

TEST(LevelManager, TaskChainShowsEachStepOnItsOwnIndexOnly) {
    Chain c(3);
    c.lm.TaskStart();
    EXPECT_EQ(c.lm.taskno, 0);
    EXPECT_EQ(c.lm.task_txt->text, "step 0");
    // TaskStart acts just while the index is -1, and TaskDone just for the current index, so
    // neither of these two calls may advance the chain.
    c.lm.TaskStart();  // no longer at -1
    c.lm.TaskDone(5);  // not the current step
    EXPECT_EQ(c.lm.taskno, 0);
    c.lm.TaskDone(0);
    EXPECT_EQ(c.lm.task_txt->text, "step 1");
    EXPECT_EQ(c.begun, (std::vector<int>{0, 1}));
    // One click for each step that began; the ignored calls make no sound.
    EXPECT_EQ(testing::playedClips(c.w), (std::vector<std::string>{"click9", "click9"}));
}

TEST(LevelManager, TaskDoneOnTheLastStepStopsThere) {
    Chain c(2);
    c.lm.TaskStart();
    c.lm.TaskDone(0);
    ASSERT_EQ(c.lm.taskno, 1);
    c.lm.TaskDone(1);  // the last step: there is nothing after it
    EXPECT_EQ(c.lm.taskno, 1);
    EXPECT_EQ(c.lm.task_txt->text, "step 1");
    EXPECT_EQ(c.begun, (std::vector<int>{0, 1}));
    EXPECT_EQ(testing::playedClips(c.w).size(), 2u) << "no click for a step that does not begin";
    EXPECT_TRUE(c.w.log().contains(engine::LogLevel::Error, "no step after step 1"));

    // With no steps to show, the index stays at -1.
    Chain empty(0);
    empty.lm.TaskStart();
    EXPECT_EQ(empty.lm.taskno, -1);
}

TEST(LevelManager, TaskStepReplaysTheTaskPanel) {
    Chain c(1);
    int shown = 0;
    // Counts activations, because a panel that is active afterwards does not tell whether it was
    // switched on anew.
    struct Counter : engine::Component {
        int* n = nullptr;
        void onEnable() override { ++*n; }
    };
    {
        engine::World::BuildScope scope(c.w.world());
        // onEnable writes through n, so the pointer is set while the build scope is still open.
        c.lm.TutorialPanel->add<Counter>().n = &shown;
    }
    // Adding the component may already have enabled it once, so the count starts again here.
    shown = 0;
    c.lm.TaskStart();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(c.lm.TutorialPanel->activeSelf());
}

}  // namespace
}  // namespace game
