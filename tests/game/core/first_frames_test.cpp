// The first frames of the shop: the set-up handler erases the store while the tutorial is unfinished,
// and every other reader of the store must see the erased store, whatever order the scene holds them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

// Raw pointers to components held by the world. A part that is left out of the build order stays
// null here.
struct Shop {
    LevelManager* lm = nullptr;
    LogoNameHandler* setup = nullptr;
    GameManager* gm = nullptr;
};

enum class Part { Ledger, Setup, Controller };

// Builds the three first-frame readers in the given order, as one scene build.
Shop buildShop(engine::World& w, std::vector<Part> order) {
    // One scope spans the whole loop, so all the requested parts exist before it closes, and their
    // position in the list is what differs between builds.
    engine::World::BuildScope scope(w);
    Shop s;
    for (Part p : order) {
        switch (p) {
            case Part::Ledger:
                s.lm = &testing::makeLedger(w);
                break;
            case Part::Controller:
                s.gm = &w.spawn<GameManager>("GameManager");
                break;
            case Part::Setup: {
                auto& o = w.create("LogoNameHandler");
                auto& h = o.add<LogoNameHandler>();
                // Five tasks, each with a goal of 1 and a count of 0, so a single count completes
                // one. The ticks start hidden.
                for (int i = 0; i < 5; ++i) {
                    h.maxTasks.push_back(1);
                    h.currentTasks.push_back(0);
                    auto& tick = o.createChild("Tick" + std::to_string(i));
                    tick.setActive(false);
                    h.ticks.push_back(tick);
                }
                h.sprites = {{"Logo0"}, {"Logo1"}};
                h.newdawn = o.createChild("NewDawn");
                h.newdawn->setActive(false);
                s.setup = &h;
                break;
            }
        }
    }
    return s;
}

// The values differ from the first-start ones, so a leftover is visible: cash 42 against 1500,
// level 5 against 1, day 3 against Monday, sound 0 against 1, music 1 against 0. The tuts key is
// written just for a finished tutorial; its absence is what marks an unfinished one.
void saveOldGame(engine::Store& st, bool tutorialDone) {
    st.setFloat(keys::Cash, 42.f);
    st.setInt(keys::Level, 5);
    st.setFloat(keys::FLevel, 50.f);
    st.setInt(keys::Day, 3);
    st.setFloat(keys::priceOf("Puppy"), 99.f);
    st.setInt(keys::Sound, 0);
    st.setInt(keys::Music, 1);
    st.setString(keys::ShopName, "Old Shop");
    st.setInt(keys::purchase, 1);
    if (tutorialDone) st.setInt(keys::tuts, 1);
}

std::vector<std::vector<Part>> everyOrder() {
    std::vector<Part> order{Part::Controller, Part::Ledger, Part::Setup};
    std::vector<std::vector<Part>> all;
    do all.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return all;
}

TEST(FirstFrames, FirstStartShows1500LevelOneEmptyBarAndMonday) {
    engine::testing::World w;
    Shop s = buildShop(w.world(), {Part::Controller, Part::Ledger, Part::Setup});
    w.step();
    EXPECT_EQ(s.lm->Cash->text, "$1500");
    EXPECT_EQ(s.lm->level_txt->text, "1");
    EXPECT_FLOAT_EQ(s.lm->level_fillbar->fillAmount(), 0.f);
    EXPECT_EQ(s.lm->day_txt->text, "Monday");
    // Start-up must not mark the tutorial as done by itself.
    EXPECT_FALSE(store(w).has(keys::tuts));
    EXPECT_EQ(store(w).getInt(keys::Sound), 1);
    // The expected value is 0, so the default is -1: a key that was never saved would fail here.
    EXPECT_EQ(store(w).getInt(keys::Music, -1), 0);
    EXPECT_TRUE(s.setup->allow) << "the board copies the name field while the shop has no name";
}

TEST(FirstFrames, AnUnfinishedTutorialStartsFromAnErasedStoreInEveryOrder) {
    for (const auto& order : everyOrder()) {
        engine::testing::World w;
        // The old game has to be in the store before the shop is built, because the parts read it
        // in their first frames.
        saveOldGame(store(w), false);
        Shop s = buildShop(w.world(), order);
        w.step(3);
        // Names the build order in a failure message as three digits, one per enum value:
        // Controller, Ledger, Setup gives 2 * 100 + 0 * 10 + 1 = 201.
        SCOPED_TRACE(static_cast<int>(order[0]) * 100 + static_cast<int>(order[1]) * 10 +
                     static_cast<int>(order[2]));
        EXPECT_EQ(s.lm->Cash->text, "$1500");
        EXPECT_EQ(s.lm->level_txt->text, "1");
        EXPECT_FLOAT_EQ(s.lm->level_fillbar->fillAmount(), 0.f);
        EXPECT_EQ(s.lm->day_txt->text, "Monday");
        EXPECT_FALSE(store(w).has(keys::priceOf("Puppy")));
        EXPECT_FALSE(store(w).has(keys::ShopName));
        EXPECT_EQ(store(w).getInt(keys::Sound), 1);
        EXPECT_EQ(store(w).getInt(keys::Music, -1), 0);
        // The old save holds a purchase and a shop name, which would fill the first two counts as
        // in the finished case below. All zeros show that the counting saw the erased store.
        EXPECT_EQ(s.setup->currentTasks, (std::vector<int>{0, 0, 0, 0, 0})) << "nothing is counted again";
    }
}

TEST(FirstFrames, AFinishedTutorialKeepsEveryKeyAndCountsTheSavedTasks) {
    engine::testing::World w;
    saveOldGame(store(w), true);
    Shop s = buildShop(w.world(), {Part::Setup, Part::Ledger, Part::Controller});
    w.step();
    EXPECT_EQ(s.lm->Cash->text, "$42");
    EXPECT_EQ(s.lm->level_txt->text, "5");
    // The saved 50 points are half of the 100 that fill the bar.
    EXPECT_FLOAT_EQ(s.lm->level_fillbar->fillAmount(), 0.5f);
    // Days count from Monday as 0, so the saved 3 is Thursday.
    EXPECT_EQ(s.lm->day_txt->text, "Thursday");
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::priceOf("Puppy")), 99.f);
    EXPECT_EQ(store(w).getInt(keys::Sound, -1), 0) << "the default settings never overwrite a saved value";
    EXPECT_EQ(store(w).getInt(keys::Music), 1);
    EXPECT_TRUE(s.setup->newdawn->activeSelf());
    EXPECT_FALSE(s.setup->allow);
    EXPECT_EQ(s.setup->currentTasks, (std::vector<int>{1, 1, 0, 0, 0})) << "purchase and name counted again";
}

TEST(FirstFrames, AnUnfinishedTutorialDropsThePendingOrdersAndAFinishedOneKeepsThem) {
    for (bool tutorialDone : {false, true}) {
        engine::testing::World w;
        saveOldGame(store(w), tutorialDone);
        auto orders = w.dataDir() / std::string(keys::OrdersFile);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shop is built.
        std::ofstream(orders) << R"({"orders":[{"quantity":1,"Name":"Puppy"}]})";
        buildShop(w.world(), {Part::Controller, Part::Ledger, Part::Setup});
        // No step has run, so the orders file must already be dealt with when buildShop returns.
        // It should exist exactly when the tutorial is done.
        EXPECT_EQ(std::filesystem::exists(orders), tutorialDone) << "tutorial done: " << tutorialDone;
    }
}

}  // namespace
}  // namespace game
