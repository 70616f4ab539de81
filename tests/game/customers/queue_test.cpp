// The checkout line: places handed out in order, the line moving up after a sale or a departure.
#include <gtest/gtest.h>

#include "tests/game/customers/customer_fixtures.h"

namespace game::testing {
namespace {

/// Three pet buyers in line (one each from a stocked fish rack), the first at the counter.
struct Line {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& rack = addRack(w.world(), shop.spaces, "Fish", 0);
    std::vector<CustomerAI*> customers;

    explicit Line(int n) {
        stock(w.world(), rack, "Goldfish", 6, ItemIDs::ItemCategory::Animal);
        w.step();
        for (int i = 0; i < n; ++i) {
            customers.push_back(&customerAtRack(shop, rack));
            w.run(0.3f);
        }
    }
};

TEST(QueueManagmentSystem, AFourthBuyerFindsTheLineFullAndLeavesAngry) {
    Line l(3);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return placesTaken(l.shop.line) == 3; }, 10));
    CustomerAI& fourth = customerAtRack(l.shop, l.rack);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return fourth.Angry->activeSelf(); }, 10));
    EXPECT_TRUE(fourth.PurchasedItems.empty());
    EXPECT_EQ(l.rack.items.size(), 3u) << "nothing is taken";
    EXPECT_EQ(l.shop.line.customers.size(), 3u);
    // It walks out to its street end and is gone.
    engine::Handle<CustomerAI> gone(fourth);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return !gone; }, 30));
}

TEST(QueueManagmentSystem, AfterASaleTheNextCustomerWalksToTheCounterAndTheOthersMoveUp) {
    Line l(3);
    auto& c = l.customers;
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, *c[0]); }, 20));
    ASSERT_TRUE(runUntil(
        l.w, [&] { return !c[2]->activeDestination && c[2]->queue; }, 20));
    ASSERT_TRUE(c[1]->queue);
    EXPECT_EQ(c[1]->queue->name(), "Queue2");
    EXPECT_EQ(c[2]->queue->name(), "Queue3");
    EXPECT_EQ(l.shop.counter.animalsShown, std::vector<std::string>{"Animal:Goldfish"});

    l.shop.line.CustomerPaymentTime();
    EXPECT_TRUE(c[0]->Cash->activeSelf() || c[0]->Card->activeSelf());
    l.shop.line.ReAssign();
    l.w.run(1.1f);
    ASSERT_TRUE(c[1]->queue);
    EXPECT_EQ(c[1]->queue->name(), "Queue1");
    EXPECT_EQ(c[2]->queue->name(), "Queue2");
    EXPECT_TRUE(l.shop.line.queuepos[2].available);
    EXPECT_FALSE(l.shop.line.queuepos[1].available);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, *c[1]); }, 20));
    EXPECT_EQ(l.shop.counter.animalsShown.size(), 2u);
    EXPECT_EQ(l.shop.line.customers.size(), 2u);
}

TEST(QueueManagmentSystem, PayingOrMovingUpAnEmptyLineOnlyFreesPlaces) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    w.step();
    shop.line.queuepos[1].available = false;
    shop.line.CustomerPaymentTime();
    shop.line.ReAssign();
    w.run(1.1f);
    EXPECT_EQ(placesTaken(shop.line), 0);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "CustomerPaymentTime: nobody is in line to pay"));
}

TEST(QueueManagmentSystem, ACustomerLeavingFromTheFirstPlaceLetsTheLineMoveUp) {
    Line l(2);
    auto& c = l.customers;
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, *c[0]); }, 20));
    c[0]->CustomerEndMove(0);  // leaves angry from the counter
    EXPECT_EQ(l.shop.line.customers.size(), 1u);
    EXPECT_EQ(c[1]->queue->name(), "Queue1");
    EXPECT_EQ(placesTaken(l.shop.line), 1);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, *c[1]); }, 20));
}

TEST(QueueManagmentSystem, ACustomerStillPickingWhenTheLineMovesUpIsHandedOverOnce) {
    Line l(1);
    auto& first = *l.customers[0];
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, first); }, 20));
    CustomerAI& second = customerAtRack(l.shop, l.rack);
    ASSERT_TRUE(runUntil(
        l.w, [&] { return second.anim->isInState("Pick"); }, 10));
    // "Queue1" stands right where it picks, so the move-up reaches it while the pick still runs.
    l.shop.line.queuepos[0].trans->setPosition(second.object().position());
    // The sale of the first ends while the second still picks: the move-up sends it to "Queue1",
    // and its own end of pick sends it there again.
    l.shop.line.ReAssign();
    l.w.run(1.05f);
    ASSERT_EQ(second.queue->name(), "Queue1");
    ASSERT_TRUE(runUntil(
        l.w, [&] { return atCounter(l.shop, second); }, 20));
    l.w.run(2);
    EXPECT_EQ(l.shop.counter.animalsShown.size(), 2u) << "one hand-over per customer";
    EXPECT_FLOAT_EQ(second.amountToPay, 9);
}

}  // namespace
}  // namespace game::testing
