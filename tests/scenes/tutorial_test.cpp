// A new game's tutorial played as a player would, through taps, mouse look and walking: every step's
// text changes when the player does what it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/widgets.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "tests/scenes/counter_moves.h"
#include "tests/scenes/shop_player.h"
#include "tests/scenes/tutorial_moves.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

using scenes_testing::kTask;
constexpr const char* kMainTask = "HUD/MainTaskPanel/TaskText";

/// Behind the counter until `over(sales)`: the products bagged, cash taken with the change counted
/// out, card totals typed. `each` runs every tenth of a second. Returns the sales made.
int serveUntil(scenes_testing::TutorialPlayer& p, const std::function<bool(int)>& over,
               const std::function<void()>& each = {}) {
    int sales = 0;
    for (int i = 0; i < 3000 && !over(sales); ++i) {
        p.w.run(0.1f, kDt);
        if (each) each();
        if (p.shown("HUD/Objectives/ObjectivePanel")) {
            EXPECT_TRUE(p.tap("HUD/Objectives/ObjectiveButton"));
        }
        scenes_testing::bagTheCounter(p);
        if (engine::Object* money = scenes_testing::heldOut(p)) {
            bool card = money->compareTag("Card");
            scenes_testing::touch(p, *money);
            p.w.run(0.7f, kDt);
            if (card) {
                scenes_testing::typeTotalShown(p);
            } else {
                scenes_testing::giveChangeShown(p);
                EXPECT_TRUE(p.tap("Panels/CounterScreen/ChangePanel/Done"));
            }
            if (p.shown("Panels/CounterScreen/Waiting")) ++sales;
        }
    }
    return sales;
}

/// From the opening to the tutorial's end: the sign (tapped `signTaps` times), the first customer,
/// two sales at the counter. Returns the task texts in the order they showed.
std::vector<std::string> playFromTheOpening(scenes_testing::TutorialPlayer& p, int signTaps = 1) {
    scenes_testing::openAndGoBehindTheCounter(p, signTaps);
    std::vector<std::string> seen{p.text(kTask)};
    auto record = [&] {
        if (p.text(kTask) != seen.back()) seen.push_back(p.text(kTask));
    };
    serveUntil(
        p, [&](int) { return p.store().has(keys::tuts); }, record);
    record();
    return seen;
}

/// The main chain that follows the tutorial: a rename at the sign, the lights, the power box, the shutter.
void playTheMainChainsFirstSteps(scenes_testing::TutorialPlayer& p) {
    p.w.run(0.6f, kDt);
    ASSERT_TRUE(p.shown("HUD/MainTaskPanel"));
    EXPECT_EQ(p.text(kMainTask), "Rename your shop: look at the sign and tap Name shop");
    EXPECT_TRUE(p.tap("ActionButtons/LeaveCounter"));
    p.walk({{2.5f, 1.3f}, {0, 0.8f}, {0, -2.5f}});
    p.lookAt(p.at("Shop/ShopSign").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("ActionButtons/ShopName"));
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/NameTab"));
    ASSERT_TRUE(p.tap("Panels/ShopNameSetUp/NameField/NameInput"));
    for (size_t i = 0; i < std::string("Happy Paws").size(); ++i) {  // the old name erased key by key
        p.input().setKey("Backspace", true);
        p.w.step(1, kDt);
        p.input().setKey("Backspace", false);
        p.w.step(1, kDt);
    }
    p.type("Panels/ShopNameSetUp/NameField/NameInput", "Paws & Claws");
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(p.tap("Panels/NewSign/Continue"));
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Turn the lights on at the switch in the front corner");

    p.walk({{0, -1}, {0, 1.2f}, {-6.1f, 1.3f}});
    p.lookAt(p.at("Shop/LightSwitch/Plate").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_FALSE(p.shown("Shop/Lights"));
    EXPECT_TRUE(p.tap("HUD/SwitchButton"));
    EXPECT_TRUE(p.shown("Shop/Lights")) << "the lamps are on";
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Open the power box beside the switch");

    p.lookAt(p.at("Shop/PowerBox/Hinge/Door").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("HUD/PowerBoxButton"));
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Open the storeroom shutter right of the counter");

    p.walk({{-3, 1.3f}, {1.5f, 2.4f}, {2.5f, 1.3f}, {6.8f, 1.3f}});
    p.lookAt(p.at("Shop/StoreroomShutter/Roller/Slats").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("HUD/ShutterButton"));
    p.w.run(0.6f, kDt);
    EXPECT_GT(p.at("Shop/StoreroomShutter/Roller").localPosition().y, 2) << "rolled up";
    EXPECT_EQ(p.text(kMainTask), "Put a stand kit in the cart on the shop computer");
}

TEST(Tutorial, ANewGameIsPlayedToItsEndAndARestartKeepsTheShop) {
    scenes_testing::TutorialPlayer p;
    p.setUpTheShop();
    scenes_testing::playUpToTheMess(p);
    scenes_testing::cleanUpAndLookAtTheGoals(p);
    EXPECT_FALSE(p.store().has(keys::tuts)) << "the tutorial is not over yet";
    std::vector<std::string> seen = playFromTheOpening(p);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Wait for your first customer", "Go to the counter: a customer is coming to pay",
                        "Serve two customers at the counter", "The shop is yours. Keep it running!"}));
    ASSERT_TRUE(p.store().has(keys::tuts)) << "the finished tutorial is saved";
    p.w.run(2.6f, kDt);
    EXPECT_FALSE(p.shown("HUD/TaskPanel")) << "its panel goes two seconds later";
    playTheMainChainsFirstSteps(p);

    const std::string cash = p.text("HUD/CashPanel/Cash");
    auto stock = [&p](const char* rack) {
        return p.at(std::string("Shop/Racks/") + rack).get<game::ItemsAvailable>();
    };
    const int fish = stock("Aquariums")->occupied, food = stock("FoodShelves")->occupied;
    EXPECT_LT(fish + food, 9) << "two sales took stock";
    p.restart();
    p.w.run(1, kDt);
    EXPECT_FALSE(p.shown("Panels/SetupTasks")) << "no new game";
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), cash);
    EXPECT_EQ(stock("Aquariums")->occupied, fish);
    EXPECT_EQ(stock("FoodShelves")->occupied, food);
    EXPECT_EQ(p.text("Shop/ShopSign/Name"), "Paws & Claws");
    EXPECT_EQ(p.store().getString(keys::ShopName), "Paws & Claws");
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Put a stand kit in the cart on the shop computer")
        << "the main chain resumes";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

// A player who opens the shop before the tutorial asks and serves two customers still plays it to its
// end: the step that asks for two customers served is done at the next sale.
TEST(Tutorial, OpeningTheShopEarlyStillLetsTheTutorialEnd) {
    scenes_testing::TutorialPlayer p;
    p.setUpTheShop();
    scenes_testing::playUpToTheMess(p);
    scenes_testing::openAndGoBehindTheCounter(p);
    EXPECT_EQ(serveUntil(p, [](int sales) { return sales >= 2; }), 2);
    EXPECT_EQ(p.text(kTask), "Clean up the mess until the dirt bar is empty") << "no step is skipped";
    EXPECT_TRUE(p.tap("ActionButtons/LeaveCounter"));
    p.walk({{2.5f, 1.3f}, {1.5f, 2.4f}});
    scenes_testing::cleanUpAndLookAtTheGoals(p);
    // The shop is open: the sign closes it and opens it again.
    std::vector<std::string> seen = playFromTheOpening(p, 2);
    // The shop was open all along: a customer may walk in while the player goes to the counter, which
    // ends the wait before it is read there.
    if (!seen.empty() && seen.front() == "Wait for your first customer") seen.erase(seen.begin());
    EXPECT_EQ(seen, (std::vector<std::string>{"Go to the counter: a customer is coming to pay",
                                              "Serve two customers at the counter",
                                              "The shop is yours. Keep it running!"}));
    EXPECT_TRUE(p.store().has(keys::tuts)) << "the finished tutorial is saved";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

}  // namespace
