// The checkout counter in the real shop scene, played as a player would: walking behind the counter,
// looking at it and tapping Checkout, tapping the products into the bag and the cash or the card where
// they lie in the counter view, giving change and typing the total with the panel buttons. A scripted
// customer and queue stand in for the shop's customers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/ui_service.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/customers/counter_manager.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/stocking_content.h"
#include "tests/game/customers/checkout_fixtures.h"
#include "tests/scenes/counter_moves.h"
#include "tests/scenes/shop_player.h"

namespace {

using game::CounterManager;
using scenes_testing::kDt;

/// A customer at the counter: lays its products on it, holds out cash or card when the queue says so,
/// and sends its cash flying to the counter when the player takes it.
class ScriptedCustomer : public engine::Component, public game::CheckoutCustomer {
public:
    // Told to the counter when the card is held out, or for cash only when the money has landed.
    float amountToPay = 0;
    bool byCard = false;
    // True from LerpMoneyToDesk until the cash arrives; update() does nothing while it is false.
    bool flying = false;
    // Both hang on the customer's hand and start hidden; Pay shows one of them.
    engine::Handle<engine::Object> Cash, Card;

    engine::Animator* customerAnimator() override { return get<engine::Animator>(); }
    // Called by the line once the bag is complete. A card reports its amount right here, while
    // cash waits to be taken and reports it at the end of its flight in update().
    void Pay() {
        get<engine::Animator>()->setBool("give", true);
        if (byCard) {
            CounterManager::Instance->CashPaymentCheck(amountToPay);
            Card->setActive(true);
        } else {
            Cash->setActive(true);
        }
    }
    void LerpMoneyToDesk() override { flying = true; }

protected:
    void update() override {
        if (!flying || !Cash) return;
        engine::Vec3 to = CounterManager::Instance->StartPos->position();
        // Each frame covers a share of the remaining way. At 0.02 s the share is 20 x 0.02 = 0.4,
        // so 1 m shrinks to 0.6, 0.36, 0.216, 0.13 and 0.08. The clamp keeps a long frame from
        // shooting past the target.
        Cash->setPosition(
            engine::lerp(Cash->position(), to, std::clamp(20 * world().time().deltaTime, 0.f, 1.f)));
        // Easing only comes ever closer, so a distance under 0.1 counts as arrived. Clearing the
        // flag makes the landing happen once.
        if (engine::distance(Cash->position(), to) < 0.1f) {
            flying = false;
            Cash->setActive(false);
            CounterManager::Instance->ChangeCashPanel();
            CounterManager::Instance->CashPaymentCheck(amountToPay);
        }
    }
};

/// The line of one customer: it pays when its bag is complete and leaves after the sale.
class ScriptedQueue : public engine::Component, public game::CheckoutQueue {
public:
    engine::Handle<ScriptedCustomer> customer;
    int served = 0;
    // Does nothing without a customer, so arrive() sets the handle before any product can be
    // bagged.
    void CustomerPaymentTime() override {
        if (customer) customer->Pay();
    }
    // Removes the customer who has paid and counts the call, even when the handle is empty.
    void ReAssign() override {
        if (customer) world().destroy(customer->object());
        ++served;
    }
};

// Starts each test in a shop with a finished tutorial and 200 in cash, with the scripted line in
// place of the real queue. The helpers bring in a customer and take the player behind the counter.
struct Counter : ::testing::Test, scenes_testing::ShopPlayer {
    ScriptedQueue* line = nullptr;

    void SetUp() override {
        // The values go into the store before restart(), so that the scene loads with them.
        store().setInt(game::keys::tuts, 1);  // a finished tutorial: no set-up mess in the way
        store().setFloat(game::keys::Cash, 200);
        restart();
        at("CheckoutQueue").setActive(false);  // the scripted line stands in for the shop's own
        line = &w->spawn<ScriptedQueue>("Line");
    }
    CounterManager& counter() { return *CounterManager::Instance; }
    const engine::Camera& camera() { return *w->service<engine::CameraBrain>().mainCamera(); }

    /// Spawns a customer at the counter's standing point holding `products`, and lays them out.
    ScriptedCustomer& arrive(std::vector<std::string> products, float total, bool byCard) {
        // The scope lasts to the end of the function, so the customer is complete before it wakes.
        engine::World::BuildScope scope(w.world());
        auto& root = w->create("Customer");
        root.setPosition(scenes::pet_shop::kCounterStandingPoint);
        auto& anim = root.add<engine::Animator>();
        anim.addState("Idle", 1, true);
        anim.addBool("give");
        auto& c = root.add<ScriptedCustomer>();
        c.amountToPay = total;
        c.byCard = byCard;
        auto& hand = root.createChild("Hand");
        hand.setLocalPosition({0.25f, 1.1f, -0.35f});
        // Each kind serves as name and tag. The desk layer and the collision box let a tap in the
        // counter view find the object, and it stays hidden until Pay() shows it.
        for (const char* kind : {"Cash", "Card"}) {
            auto& o = hand.createChild(kind);
            o.setTag(kind);
            o.setLayer(scenes::pet_shop::layers::CounterDesk);
            o.add<engine::BoxCollider>().size = {0.2f, 0.1f, 0.2f};
            o.setActive(false);
            (std::string(kind) == "Cash" ? c.Cash : c.Card) = o;
        }
        // Must come before the products are laid out: the line pays through this handle and would
        // skip the payment if it were empty.
        line->customer = c;
        std::vector<engine::Handle<game::ItemIDs>> items;
        for (const auto& name : products) items.push_back(game::testing::product(w, name));
        // With no products the list is empty, and the test lays out an animal through the other
        // overload.
        counter().CustomerOnCounter(items);
        return c;
    }

    void touch(const engine::Object& o) { scenes_testing::touch(*this, o); }

    void stepBehindTheCounter() {
        // Goes through three floor points in turn, ending behind the counter.
        walk({{1.5f, 3}, {2.5f, 1.3f}, {3.75f, 1.3f}});
        lookAt(at("Shop/Room/Counter").position() + engine::Vec3{0, 0.5f, 0});
        // A failed ASSERT leaves only this helper, not the test that called it, so further
        // failures may follow from it.
        ASSERT_TRUE(shown("ActionButtons/Checkout"));
        EXPECT_TRUE(tap("ActionButtons/Checkout"));
        w.run(1, kDt);  // the view blends over
        ASSERT_TRUE(shown("Panels/CounterScreen/Waiting"));
    }

    void giveChangeShown() { scenes_testing::giveChangeShown(*this); }
};

TEST_F(Counter, ACashSaleIsBaggedPaidWithExactChangeAndApproved) {
    stepBehindTheCounter();
    EXPECT_FALSE(shown("ActionButtons/Checkout"));
    EXPECT_TRUE(shown("ActionButtons/LeaveCounter"));
    ScriptedCustomer& customer = arrive({"Dog Food", "Fish Flakes"}, 7.35f, false);
    w.run(0.6f, kDt);
    engine::Object& slot0 = at("Shop/CounterTop/FoodCheckout/Slot0");
    engine::Object& slot1 = at("Shop/CounterTop/FoodCheckout/Slot1");
    EXPECT_TRUE(slot0.activeSelf());
    EXPECT_TRUE(slot1.activeSelf());
    // Two products take slots 0 and 1, so the third slot stays hidden.
    EXPECT_FALSE(shown("Shop/CounterTop/FoodCheckout/Slot2"));
    touch(slot0);
    EXPECT_FALSE(shown("ActionButtons/LeaveCounter")) << "a sale under way keeps the player at the counter";
    // This is the last product, so the counter asks the line for payment and the customer shows
    // its cash.
    touch(slot1);
    w.run(0.7f, kDt);
    ASSERT_TRUE(customer.Cash->activeSelf()) << "the bag is complete: the customer holds out cash";

    // Taking the cash sets it flying. Its landing opens the change panel and reports the amount,
    // which half a second leaves time for.
    touch(*customer.Cash);
    w.run(0.5f, kDt);
    ASSERT_TRUE(shown("Panels/CounterScreen/CashPayment"));
    EXPECT_TRUE(shown("Panels/CounterScreen/ChangePanel"));
    EXPECT_FALSE(shown("Panels/CounterScreen/Waiting"));
    EXPECT_EQ(text("Panels/CounterScreen/CashPayment/Total"), "$7.35");
    // A wrong sum is refused with a message and the payment stays open, so Undo can take the 50
    // back to zero.
    EXPECT_TRUE(tap("Panels/CounterScreen/ChangePanel/Give 50"));
    EXPECT_TRUE(tap("Panels/CounterScreen/ChangePanel/Done"));
    EXPECT_TRUE(shown("Panels/CounterScreen/WrongValue"));
    EXPECT_TRUE(tap("Panels/CounterScreen/ChangePanel/Undo"));
    EXPECT_EQ(text("Panels/CounterScreen/CashPayment/Give"), "$0.00");
    // The amount is read from the panel, so the test need not know how much cash the customer
    // handed over.
    giveChangeShown();
    EXPECT_EQ(text("Panels/CounterScreen/CashPayment/Give"), text("Panels/CounterScreen/CashPayment/Change"));
    EXPECT_TRUE(tap("Panels/CounterScreen/ChangePanel/Done"));
    // The saved 200 plus the sale of 7.35; the change given does not lower it further.
    EXPECT_EQ(text("HUD/CashPanel/Cash"), "$207.35");
    // The reset after a sale writes "$0", whereas Undo writes "$0.00".
    EXPECT_EQ(text("Panels/CounterScreen/CashPayment/Give"), "$0");
    EXPECT_TRUE(shown("Panels/CounterScreen/Waiting"));
    EXPECT_FALSE(shown("Panels/CounterScreen/CashPayment"));
    EXPECT_TRUE(shown("ActionButtons/LeaveCounter"));
    w.run(0.3f, kDt);
    EXPECT_EQ(line->served, 1);

    EXPECT_TRUE(tap("Panels/CounterScreen/Today"));
    // Income counts the sale alone, not the 200 the shop started with.
    EXPECT_EQ(text("Panels/DayStats/Income"), "$+7.35");
    EXPECT_EQ(text("Panels/DayStats/Customers"), "1");
    // Leaving closes the day's figures too, although they were opened with a button of their own.
    EXPECT_TRUE(tap("ActionButtons/LeaveCounter"));
    EXPECT_FALSE(shown("Panels/CounterScreen"));
    EXPECT_FALSE(shown("Panels/DayStats"));
    EXPECT_TRUE(shown("ActionButtons/Checkout")) << "still looking at the counter";
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(Counter, AnAnimalPaidByCardIsTypedOnTheKeypad) {
    stepBehindTheCounter();
    ScriptedCustomer& customer = arrive({}, 132.5f, true);
    // The animal is laid out by kind and name, and a Goldfish brings its bowl along.
    counter().CustomerOnCounter("Animal", "Goldfish");
    w.run(0.3f, kDt);
    EXPECT_TRUE(shown("Shop/CounterTop/AnimalCheckout/Goldfish"));
    EXPECT_TRUE(shown("Shop/CounterTop/AnimalCheckout/FishBowl"));
    touch(at("Shop/CounterTop/AnimalCheckout/Goldfish"));
    w.run(0.7f, kDt);
    EXPECT_FALSE(shown("Shop/CounterTop/AnimalCheckout/Goldfish"));
    ASSERT_TRUE(customer.Card->activeSelf());

    // There is no flight here: Pay() already reported the amount when the card was held out.
    touch(*customer.Card);
    w.run(0.6f, kDt);
    ASSERT_TRUE(shown("Panels/CounterScreen/CardPayment"));
    EXPECT_TRUE(shown("Panels/CounterScreen/CardReader"));
    EXPECT_EQ(text("Panels/CounterScreen/CardPayment/Total"), "$132.5");
    // These keys type 132.4, a tenth short of 132.5, so Enter must refuse it.
    for (const char* key : {"Key1", "Key3", "Key2", "KeyPoint", "Key4"})
        tap(std::string("Panels/CounterScreen/CardReader/") + key);
    EXPECT_EQ(text("Panels/CounterScreen/CardReader/Entry"), "132.4");
    EXPECT_TRUE(tap("Panels/CounterScreen/CardReader/Enter"));
    EXPECT_TRUE(shown("Panels/CounterScreen/WrongValue"));
    EXPECT_TRUE(tap("Panels/CounterScreen/CardReader/Clear"));
    // Typed as 132,50 this time: the comma works as a decimal point and the extra zero changes
    // nothing, so the entry is compared as a number and not as text.
    for (const char* key : {"Key1", "Key3", "Key2", "KeyComma", "Key5", "Key0"})
        tap(std::string("Panels/CounterScreen/CardReader/") + key);
    EXPECT_TRUE(tap("Panels/CounterScreen/CardReader/Enter"));
    // 200 + 132.5, written without a trailing zero.
    EXPECT_EQ(text("HUD/CashPanel/Cash"), "$332.5");
    EXPECT_FALSE(shown("Panels/CounterScreen/CardPayment"));
    EXPECT_TRUE(shown("Panels/CounterScreen/Waiting"));
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
