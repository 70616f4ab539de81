// Purchase points on a small street: two points share the controller's purchase panel and its
// buttons; the player's body walks in and out of their volumes.
#include "game/ordering/purchasing_trigger.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "game/core/currency_manager.h"
#include "game/core/text_display.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

// The points are 10 apart and their volumes 2 wide, so the player's body can never stand in both
// at once.
constexpr engine::Vec3 kStreet{0, 0, 0}, kShopPoint{10, 0, 0}, kOtherPoint{20, 0, 0};

// The world is declared first because members are initialised in order and the sound manager is
// created in it. The objects are built inside one scope, so their references are wired before they
// wake.
struct PurchasePoints : ::testing::Test {
    engine::testing::World w;
    SoundManager& sm = testing::makeSoundManager(w.world());
    GameManager* gm = nullptr;
    CurrencyManager* wallet = nullptr;
    PurchasingTrigger* shop = nullptr;
    PurchasingTrigger* other = nullptr;
    engine::Object* body = nullptr;
    engine::Text* offer = nullptr;
    int unlocked = 0;

    PurchasePoints() {
        // A looping sound does not end by itself, so when typing() turns false, something has
        // stopped it.
        sm.TypingSource->loop = true;
        engine::World::BuildScope scope(w.world());
        wallet = &w->spawn<CurrencyManager>("CurrencyManager");
        gm = &w->spawn<GameManager>("GameManager");
        auto& panel = w->create("PurchasePanel");
        offer = &panel.createChild("Text").add<engine::Text>();
        offer->object().add<TextDisplay>().textLegacy = *offer;
        gm->YesBtn = panel.createChild("Yes").add<engine::Button>();
        gm->PurchaseMoneyBtn = panel.createChild("GetMoney").add<engine::Button>();
        panel.setActive(false);
        gm->PurchasePanel = panel;
        auto& cash = w->create("CashOut");
        gm->CashOut = cash.add<engine::ParticleEffect>();
        cash.setActive(false);
        gm->PriceBoard = w->create("PriceBoard");
        gm->PetShopDoor.emplace_back(w->create("DoorLeaf"));
        shop = &point("ShopPoint", kShopPoint, "Buy the shop?", 100, "ShopBought");
        other = &point("OtherPoint", kOtherPoint, "Buy the garden?", 50, "");
        // Added before the first step, so the listener also hears a purchase that is restored at
        // the start.
        shop->onCompletePurchase.addListener([this] { ++unlocked; });
        body = &w->create("Player");
        body->setTag("Player");
        body->add<engine::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
        body->add<engine::RigidBody>().isKinematic = true;
    }
    PurchasingTrigger& point(std::string name, engine::Vec3 at, std::string text, int price,
                             std::string key) {
        auto& o = w->create(std::move(name));
        o.setPosition(at);
        auto& volume = o.add<engine::BoxCollider>();
        volume.size = {2, 2, 2};
        volume.isTrigger = true;
        auto& p = o.add<PurchasingTrigger>();
        p.textToDisplay = std::move(text);
        p.PriceOfObject = price;
        p.purchaseKey = std::move(key);
        return p;
    }
    // Moves the body in one jump and then runs two frames, so that entering or leaving a volume
    // has taken effect before the test looks.
    void walkTo(engine::Vec3 at) {
        body->setPosition(at);
        w.step(2);
    }
    // Takes out the current amount first, so the result is exact whatever the wallet held.
    void setWallet(int amount) {
        wallet->SubtractCurrency(wallet->currentCurrency);
        wallet->AddCurrency(amount);
    }
    // Looks at the whole parent chain: a button switched on inside a hidden panel counts as not
    // shown.
    bool shown(engine::Object* o) { return o && o->activeInHierarchy(); }
    bool panelShown() { return shown(gm->PurchasePanel.get()); }
    bool confirmShown() { return shown(&gm->YesBtn->object()); }
    bool typing() { return sm.TypingSource->isPlaying(); }
};

TEST_F(PurchasePoints, ExactlyEnoughBuysOnlyThePointThePlayerStandsInOnce) {
    w.step();
    walkTo(kShopPoint);
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(confirmShown());
    w.run(1.5f);
    EXPECT_EQ(offer->text, "Buy the shop?");
    setWallet(100);
    gm->YesBtn->onClick.invoke();
    // Both taps fall before a frame runs, so the point has to refuse the second by itself. The
    // balance of 0 shows that 100 was taken once.
    gm->YesBtn->onClick.invoke();  // a second tap before the point is gone
    w.step(2);
    EXPECT_EQ(wallet->currentCurrency, 0) << "paid once";
    // Both points share this button. Had the other one reacted too, the empty wallet would have
    // led it to swap the buttons for the no-money message.
    EXPECT_TRUE(gm->YesBtn->object().activeSelf()) << "the other point answered nothing";
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(typing());
    walkTo(kStreet);
    walkTo(kShopPoint);  // back in during the wait: no second offer
    EXPECT_FALSE(panelShown());
    // The point disappears after a delay, not at the click. By now the listener has run once, the
    // board is gone, the door can be used and the purchase is stored.
    w.run(1.6f);
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_TRUE(other->object().activeSelf());
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(gm->PriceBoard->activeSelf());
    EXPECT_EQ(gm->PetShopDoor[0]->tag(), "Interact");
    EXPECT_EQ(w->service<engine::Store>().getInt("ShopBought"), 1);
}

TEST_F(PurchasePoints, TooLittleShowsTheNoMoneyMessageAndSwapsTheButtons) {
    w.step();
    // One short of the price of 100, the closest amount that must be refused.
    setWallet(99);
    walkTo(kShopPoint);
    gm->YesBtn->onClick.invoke();
    w.step(2);
    EXPECT_EQ(wallet->currentCurrency, 99) << "nothing is taken";
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(confirmShown());
    EXPECT_TRUE(shown(&gm->PurchaseMoneyBtn->object()));
    // The message is typed out over time: after 1.2 seconds the sound is still running, and 1.5
    // seconds later the text is complete.
    w.run(1.2f);
    EXPECT_TRUE(typing());
    w.run(1.5f);
    EXPECT_EQ(offer->text, PurchasingTrigger::kNoMoneyText);
    EXPECT_TRUE(shop->object().activeSelf());
}

TEST_F(PurchasePoints, WalkingOutWhileTypingStopsTheSoundAndHidesThePanelAndBackInOffersAgain) {
    w.step();
    walkTo(kShopPoint);
    // Leaves in the middle of the typing: the sound is on by now, and in the purchase test the
    // same text is complete at 1.5 seconds.
    w.run(1.05f);
    ASSERT_TRUE(typing());
    walkTo(kStreet);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(typing());
    gm->YesBtn->onClick.invoke();  // a stray click from outside every volume buys nothing
    // The untouched 100 would have paid for either point, so it is the player's position that
    // stops the purchase and not a lack of money.
    EXPECT_EQ(wallet->currentCurrency, 100);
    walkTo(kOtherPoint);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(confirmShown());
    w.run(1.5f);
    EXPECT_EQ(offer->text, "Buy the garden?");
}

TEST_F(PurchasePoints, ABoughtShopStaysBoughtAtTheNextStart) {
    // Stored before the first step, so the point finds itself bought when it wakes. It then
    // repeats the effects of the purchase, listener included, and hides.
    w->service<engine::Store>().setInt("ShopBought", 1);
    w.step();
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_EQ(gm->PetShopDoor[0]->tag(), "Interact");
    EXPECT_FALSE(gm->PriceBoard->activeSelf());
    EXPECT_EQ(unlocked, 1);
    walkTo(kShopPoint);
    EXPECT_FALSE(panelShown());
}

}  // namespace
}  // namespace game
