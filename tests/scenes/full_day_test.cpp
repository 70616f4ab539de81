// A new game's first working day in the real shop, played through the player's look, walk and taps
// only: the set-up and the tutorial up to the opening, the shop opened at its sign, every customer
// served behind the counter by cash (change counted out) or card (the total typed on the keypad), the
// shop closing by itself after 19:00, the day's statistics, the tax paid and the next day started,
// which reloads the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/format/format.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "tests/scenes/counter_moves.h"
#include "tests/scenes/shop_player.h"
#include "tests/scenes/tutorial_moves.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

float dollars(const std::string& money) { return std::stof(money.substr(money.find('$') + 1)); }

TEST(FullDay, ANewGamesFirstDayIsServedToItsEndAndTheNextDayStarts) {
    // A new game, played as a player plays it: the set-up and the tutorial up to the opening.
    scenes_testing::TutorialPlayer p;
    p.setUpTheShop();
    const float afterSetUp = dollars(p.text("HUD/CashPanel/Cash"));
    scenes_testing::playUpToTheMess(p);
    scenes_testing::cleanUpAndLookAtTheGoals(p);
    const float opening = dollars(p.text("HUD/CashPanel/Cash"));
    const float supplies = afterSetUp - opening;  // the two first orders
    ASSERT_GT(supplies, 0);
    ASSERT_EQ(p.text("HUD/Day"), "Monday");
    ASSERT_EQ(p.text("HUD/Level/LevelText"), "1");
    ASSERT_EQ(p.at("HUD/Level/LevelBar").get<engine::Image>()->fillAmount(), 0);

    // Open at the sign, and behind the counter for the day; the tutorial ends with its second sale.
    scenes_testing::openAndGoBehindTheCounter(p);

    float sales = 0;
    int cashSales = 0, cardSales = 0;
    std::vector<engine::Handle<game::CustomerAI>> came;
    auto* day = game::CustomerManager::Instance.get();
    for (int i = 0; i < 6000 && !(day->dayOver() && p.shown("HUD/NextDay")); ++i) {
        p.w.run(0.1f, kDt);
        for (auto* c : p.w->findComponents<game::CustomerAI>())
            if (std::none_of(came.begin(), came.end(), [c](const auto& h) { return h.get() == c; }))
                came.emplace_back(*c);
        // The objective list slides out over the counter view; its button puts it away.
        if (p.shown("HUD/Objectives/ObjectivePanel")) {
            EXPECT_TRUE(p.tap("HUD/Objectives/ObjectiveButton"));
        }
        if (p.shown("Panels/CompletePanel")) {
            EXPECT_TRUE(p.tap("Panels/CompletePanel/Next"));
        }
        for (int slot = 0; slot < 4; ++slot) {
            std::string path = "Shop/CounterTop/FoodCheckout/Slot" + std::to_string(slot);
            if (p.shown(path)) scenes_testing::touch(p, p.at(path));
        }
        if (p.shown("Shop/CounterTop/AnimalCheckout/Goldfish"))
            scenes_testing::touch(p, p.at("Shop/CounterTop/AnimalCheckout/Goldfish"));
        if (engine::Object* money = scenes_testing::heldOut(p)) {
            float before = dollars(p.text("HUD/CashPanel/Cash"));
            bool card = money->compareTag("Card");
            scenes_testing::touch(p, *money);
            p.w.run(0.7f, kDt);
            float total = 0;
            if (card) {
                ASSERT_TRUE(p.shown("Panels/CounterScreen/CardPayment"));
                total = dollars(p.text("Panels/CounterScreen/CardPayment/Total"));
                scenes_testing::typeTotalShown(p);
                ++cardSales;
            } else {
                ASSERT_TRUE(p.shown("Panels/CounterScreen/CashPayment"));
                total = dollars(p.text("Panels/CounterScreen/CashPayment/Total"));
                scenes_testing::giveChangeShown(p);
                EXPECT_TRUE(p.tap("Panels/CounterScreen/ChangePanel/Done"));
                ++cashSales;
            }
            EXPECT_TRUE(p.shown("Panels/CounterScreen/Waiting")) << "the sale is approved";
            EXPECT_NEAR(dollars(p.text("HUD/CashPanel/Cash")), before + total, 0.005f)
                << "the sale total is credited";
            sales += total;
        }
    }
    ASSERT_TRUE(day->dayOver());
    EXPECT_EQ(p.text("HUD/Clock"), "19:01PM");
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Closed"));
    EXPECT_TRUE(p.shown("HUD/NoNewCustomers"));
    EXPECT_GE(cashSales, 1);
    EXPECT_GE(cardSales, 1);
    int count = cashSales + cardSales;
    EXPECT_TRUE(p.store().has(keys::tuts)) << "the tutorial ended during the day";
    // Ten points of the level bar a sale: a full bar goes up a level with the next sale.
    int level = 1;
    float bar = 0;
    for (int i = 0; i < count; ++i) bar >= 1 ? (bar = 0, ++level) : (bar += 0.1f);
    EXPECT_EQ(p.text("HUD/Level/LevelText"), std::to_string(level));
    EXPECT_NEAR(p.at("HUD/Level/LevelBar").get<engine::Image>()->fillAmount(), bar, 1e-4f);
    EXPECT_EQ(p.text("HUD/Day"), "Tuesday") << "the weekday advanced at 13:00";

    // The end of the day: tax, then the next day.
    EXPECT_TRUE(p.tap("ActionButtons/LeaveCounter"));
    EXPECT_TRUE(p.tap("HUD/NextDay"));
    ASSERT_TRUE(p.shown("Panels/NextDayPanel"));
    // The day's statistics on the panel.
    const std::string panel = "Panels/NextDayPanel/";
    EXPECT_EQ(p.text(panel + "Served"), std::to_string(count));
    EXPECT_EQ(p.text(panel + "Lost"), std::to_string(static_cast<int>(came.size()) - count))
        << "every other customer left without buying";
    EXPECT_EQ(p.text(panel + "Sales"), "$+" + engine::format::general(engine::format::roundToCents(sales)));
    EXPECT_NEAR(dollars(p.text(panel + "Supplies")), -supplies, 0.01f) << "the two first orders";
    EXPECT_EQ(p.text(panel + "Tax"), "$-50 due");
    EXPECT_EQ(p.text(panel + "Balance"), p.text("HUD/CashPanel/Cash"));
    EXPECT_TRUE(p.tap("Panels/NextDayPanel/PayTax"));
    EXPECT_FALSE(p.at("Panels/NextDayPanel/PayTax").get<engine::Button>()->clickable()) << "paid for today";
    EXPECT_EQ(p.text(panel + "Tax"), "$-50 paid");
    EXPECT_EQ(p.text(panel + "Balance"), p.text("HUD/CashPanel/Cash"));
    float expected = opening + sales - 50;
    EXPECT_NEAR(dollars(p.text("HUD/CashPanel/Cash")), expected, 0.01f);
    EXPECT_TRUE(p.tap("Panels/NextDayPanel/NextDayButton"));
    p.w.run(1, kDt);
    EXPECT_EQ(p.text("HUD/Clock"), "08:00AM") << "a new run of the shop";
    EXPECT_FALSE(p.shown("Panels/NextDayPanel"));
    EXPECT_EQ(p.text("HUD/Day"), "Tuesday");
    EXPECT_NEAR(dollars(p.text("HUD/CashPanel/Cash")), expected, 0.01f);
    EXPECT_NEAR(p.store().getFloat(keys::Cash), expected, 0.01f);
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Closed"));
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

}  // namespace
