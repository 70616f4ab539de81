// The ordering content of the shop scene, played through its buttons as a player would.
#include <gtest/gtest.h>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/ordering/purchase_manager.h"
#include "game/ordering/shop_checkout.h"
#include "game/ordering/shop_item_pref.h"
#include "scenes/pet_shop/catalog.h"
#include "scenes/scenes.h"

namespace {

// Boots the shop scene and gives the tests short ways to reach its parts. The tuts flag goes into
// the store before the scene loads, so what wakes with the scene already finds it. The closing
// step runs one frame, and the accessors below rely on it and on the load to have set the scene's
// instances.
struct ShopScene {
    engine::testing::World w;
    explicit ShopScene(bool tutorialDone) {
        if (tutorialDone) w->service<engine::Store>().setInt("tuts", 1);
        scenes::registerAll(w.world());
        w->loadScene(scenes::kFirstScene);
        w.step();
    }
    engine::Store& store() { return w->service<engine::Store>(); }
    engine::Object& screen() { return *game::GameManager::instance->ComputerScreen; }
    engine::Object& permits() { return *w->find("Panels")->find("PermitsPanel"); }
    game::PurchaseManager& delivery() { return *game::PurchaseManager::instance; }
    game::LevelManager& ledger() { return *game::LevelManager::Instance; }
    game::ShopItemPref& tile(const std::string& name) {
        engine::Object* o = screen().find("Tile " + name);
        EXPECT_TRUE(o) << name;
        return *o->get<game::ShopItemPref>();
    }
    game::ShopCheckout& cart() { return *screen().find("Cart")->get<game::ShopCheckout>(); }
    // False covers three cases: no object at the path, an object without a button, and a button
    // that refuses the click. An EXPECT_TRUE on it therefore proves the path as well as the
    // button.
    bool click(engine::Object& parent, const char* path) {
        engine::Object* o = parent.find(path);
        auto* b = o ? o->get<engine::Button>() : nullptr;
        return b && b->click();
    }
    // Closing first makes every call a fresh opening, even when the computer is already open. The
    // permit test needs this, since a bought permit changes the tiles at the next opening.
    void openComputer() {
        game::GameManager::instance->openCloseComputer(false);
        game::GameManager::instance->openCloseComputer(true);
        w.step();
    }
    // Recognises a box by its name, the product's name followed by "(Clone)", so two delivered
    // puppies are two objects called "Puppy(Clone)" and give 2.
    int deliveredBoxes() {
        int n = 0;
        w->forEachObject([&](engine::Object& o) {
            for (const auto& p : scenes::pet_shop::loadCatalog(w->log()))
                if (o.name() == p.name + "(Clone)") ++n;
        });
        return n;
    }
};

TEST(OrderingContent, EveryProductHasATileInsideTheScreenBesideTheCart) {
    ShopScene s(true);
    s.openComputer();
    // The screen, the cart and the tiles are resolved against this one size, so their corners can
    // be compared directly.
    const engine::Vec2 screenSize{1920, 1080};
    auto screenBox = *engine::boxOf(s.screen(), screenSize);
    auto cartBox = *engine::boxOf(s.cart().object(), screenSize);
    for (const auto& p : scenes::pet_shop::loadCatalog(s.w->log())) {
        auto& tile = s.tile(p.name);
        EXPECT_FLOAT_EQ(tile.pricePerItem, p.price) << p.name;
        auto box = *engine::boxOf(tile.object(), screenSize);
        for (engine::Vec2 corner : box.corners()) {
            EXPECT_TRUE(screenBox.contains(corner)) << p.name;
            EXPECT_FALSE(cartBox.contains(corner)) << p.name;
        }
    }
    // The unit label carries cents, while the cart total and the ledger's cash are expected in
    // whole dollars, as in "$240".
    EXPECT_EQ(s.tile("Dog Food").unit->text, "$3.00");
}

TEST(OrderingContent, DuringTheTutorialOnlyItsProductsCanBeOrdered) {
    ShopScene s(false);
    s.openComputer();
    EXPECT_TRUE(s.tile("Goldfish").AddToBasketBtn->click());
    EXPECT_TRUE(s.tile("Dog Food").AddToBasketBtn->click());
    // Without the tuts flag the Puppy button refuses the click, and the basket stays at the two
    // entries added before.
    EXPECT_FALSE(s.tile("Puppy").AddToBasketBtn->click());
    EXPECT_EQ(s.cart().Items.size(), 2u);
}

TEST(OrderingContent, OrderPayWaitAndTheBoxesArrive) {
    ShopScene s(true);
    s.openComputer();
    s.ledger().cashMoney = 1500;
    auto& puppy = s.tile("Puppy");
    // One press of plus takes the quantity from 1 to 2, so the total is 2 * 120 = 240 and paying
    // leaves 1500 - 240 = 1260.
    EXPECT_TRUE(puppy.PlusBtn->click());
    EXPECT_TRUE(puppy.AddToBasketBtn->click());
    EXPECT_EQ(s.cart().TotalPrice->text, "$240");
    EXPECT_TRUE(s.click(s.cart().object(), "Pay"));
    EXPECT_EQ(s.ledger().Cash->text, "$1260");
    EXPECT_EQ(s.delivery().OD, (std::vector<game::Order>{{2, "Puppy"}}));
    // One frame shows the panel and takes a little off the 60 seconds, so the text now begins with
    // "59.".
    s.w.step();
    EXPECT_TRUE(s.delivery().TimerParent->activeInHierarchy());
    EXPECT_EQ(s.delivery().timerText->text.substr(0, 3), "59.");

    // Energy skips the rest of the countdown.
    EXPECT_TRUE(s.click(*s.delivery().TimerParent, "UseEnergy"));
    // A second is enough for both boxes, which come in one after the other. The skip cost 5 of the
    // 100 energy, hence "95" below.
    s.w.run(1);
    EXPECT_EQ(s.deliveredBoxes(), 2);
    EXPECT_EQ(s.delivery().Energy->text, "95");
    EXPECT_TRUE(s.delivery().DeliveryArrived->activeSelf());
    // The arrival notice hides itself, at the latest 4.5 seconds after the skip.
    s.w.run(3.5f);
    EXPECT_FALSE(s.delivery().DeliveryArrived->activeSelf());
}

TEST(OrderingContent, TooLittleCashShowsTheRefusalForAMoment) {
    ShopScene s(true);
    s.openComputer();
    s.ledger().cashMoney = 10;
    // One puppy costs 120 against 10 in cash, so paying must leave the delivery queue empty.
    s.tile("Puppy").AddToBasketBtn->click();
    s.click(s.cart().object(), "Pay");
    s.w.step();
    engine::Object* refusal = s.cart().object().find("NotEnoughCash");
    EXPECT_TRUE(refusal->activeSelf());
    s.w.run(2);
    EXPECT_FALSE(refusal->activeSelf());
    EXPECT_TRUE(s.delivery().OD.empty());
}

TEST(OrderingContent, BuyingAPermitOpensItsTilesAtTheNextOpening) {
    ShopScene s(true);
    s.openComputer();
    EXPECT_TRUE(s.tile("Parrot").LicenseText->activeSelf());
    EXPECT_FALSE(s.tile("Parrot").AddToBasketBtn->object().activeSelf());
    EXPECT_TRUE(s.click(s.screen(), "Permits"));
    s.w.step();
    // The default of -1 tells a stored 0 from a missing key: by now each permit has been written
    // as not owned.
    for (const char* key : {"License1", "License2", "License3"})
        EXPECT_EQ(s.store().getInt(key, -1), 0) << key;
    engine::Object& birds = *s.permits().find("License1");
    EXPECT_EQ(birds.find("Price")->get<engine::Text>()->text, "$500");
    // Exactly the price, so the purchase must go through at the limit and leave "$0".
    s.ledger().cashMoney = 500;
    EXPECT_TRUE(s.click(birds, "Buy"));
    EXPECT_EQ(s.ledger().Cash->text, "$0");
    EXPECT_TRUE(birds.find("Owned")->activeSelf());
    EXPECT_TRUE(s.click(s.permits(), "Close"));
    // The tiles are read after a new opening, because that is when they pick up the permit.
    s.openComputer();
    for (const char* product : {"Parrot", "Canary", "Bird Seed", "Bird Rack Kit"}) {
        EXPECT_FALSE(s.tile(product).LicenseText->activeSelf()) << product;
        EXPECT_TRUE(s.tile(product).AddToBasketBtn->object().activeSelf()) << product;
    }
    // Turtle is not covered by the bird permit and must stay locked, which shows that one purchase
    // does not open everything.
    EXPECT_TRUE(s.tile("Turtle").LicenseText->activeSelf());
}

// Each button stores which reward is pending, 3 for energy and 2 for cash, and keeps the amount in
// loadAmount. The payout is a separate step that this test does not take.
TEST(OrderingContent, TheRewardButtonsAskForARewardedAd) {
    ShopScene s(true);
    s.click(*s.w->find("HUD"), "EnergyReward");
    EXPECT_EQ(s.store().getInt("Reward"), 3);
    EXPECT_FLOAT_EQ(s.delivery().loadAmount, 20);
    s.click(*s.w->find("HUD"), "CashReward");
    EXPECT_EQ(s.store().getInt("Reward"), 2);
    EXPECT_FLOAT_EQ(s.delivery().loadAmount, 500);
}

}  // namespace
