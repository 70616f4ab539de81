/*
 * Runs the delivery manager through simulated time: an order joins the queue, a countdown runs,
 * its boxes come in one by one, and the next order then gets its own countdown. Most tests build
 * the shop with makeShop, step once so that it wakes, and then move on by frames or seconds.
 * Values in the store and the orders.json file are read at the start, so a test that needs them
 * writes them before that first step. Energy, rewarded ads and interstitials are checked as ways
 * to shorten, pay for or interrupt this cycle.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/platform/files.h"
#include "ordering_fixtures.h"

namespace {

using namespace game::testing;
using game::PurchaseManager;

TEST(PurchaseManager, FirstOrderAfterTheTutorialCountsDownSixtySeconds) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Puppy", 2);
    EXPECT_TRUE(shop.delivery->timer);
    EXPECT_FLOAT_EQ(shop.delivery->timeRemaining, 60);
    w.run(59.9f);
    EXPECT_EQ(boxCount(w), 0);
    EXPECT_TRUE(shop.delivery->TimerParent->activeSelf());
    // Now 60.1 seconds in: the countdown has ended and the first box is out, but the second
    // follows after a gap, within the next half second.
    w.run(0.2f);
    EXPECT_EQ(boxCount(w), 1);
    EXPECT_FALSE(shop.delivery->TimerParent->activeSelf());
    w.run(0.5f);
    EXPECT_EQ(boxCount(w), 2);
    EXPECT_TRUE(shop.delivery->OD.empty());
    EXPECT_FALSE(shop.delivery->timer);
    EXPECT_EQ(shop.delivery->timerText->text, "0.00 seconds");
    EXPECT_TRUE(shop.delivery->DeliveryArrived->activeSelf());
    // One sound for the whole run, not one for each box.
    EXPECT_EQ(playedClips(w), std::vector<std::string>{"click10"});
}

TEST(PurchaseManager, DuringTheTutorialFiveSecondsAndTheThirdSpot) {
    engine::testing::World w;
    // With the tutorial unfinished the wait is 5 seconds instead of 60, and the boxes land on the
    // third spot.
    auto shop = makeShop(w, false);
    w.step();
    shop.delivery->AddOrder("Dog Food", 3);
    EXPECT_FLOAT_EQ(shop.delivery->timeRemaining, 5);
    w.run(4.9f);
    EXPECT_EQ(boxCount(w), 0);
    // At 5.6 seconds in total, the three boxes have had 0.6 seconds to come in after the
    // countdown.
    w.run(0.7f);
    ASSERT_EQ(boxCount(w), 3);
    for (engine::Object* box : boxes(w)) {
        EXPECT_EQ(box->name(), "Dog Food(Clone)");
        EXPECT_EQ(box->position(), kSpots[2]);
    }
}

TEST(PurchaseManager, LaterOrdersWaitLongerUpToTwoMinutes) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    for (int i = 0; i < 6; ++i) shop.delivery->AddOrder("Kitten", 1);
    std::vector<float> countdowns{shop.delivery->timeRemaining};
    bool wasUnloading = false;
    // The frame limit keeps a stuck queue from looping forever. The six countdowns add up to 570
    // seconds, or 28500 frames of 0.02 seconds, which leaves room for the unloading.
    for (int frame = 0; frame < 40000 && (!shop.delivery->OD.empty() || shop.delivery->unloading());
         ++frame) {
        w.step();
        // The next countdown is set in the frame its unloading ends.
        if (wasUnloading && !shop.delivery->unloading() && shop.delivery->timer)
            countdowns.push_back(shop.delivery->timeRemaining);
        // Remembered for the next pass, where a change from true to false marks the frame in which
        // an unloading ended.
        wasUnloading = shop.delivery->unloading();
    }
    // Each further order adds 15 seconds, 60 + 15 * n, until the cap of 120: the fifth reaches it
    // and the sixth stays there. Once the queue is empty the step count goes back to 0, in memory
    // and in the store.
    EXPECT_EQ(countdowns, (std::vector<float>{60, 75, 90, 105, 120, 120}));
    EXPECT_EQ(boxCount(w), 6);
    EXPECT_EQ(shop.delivery->multi, 0);
    EXPECT_EQ(store(w).getInt("multi", -1), 0);
}

TEST(PurchaseManager, AnOrderDuringACountdownLeavesItAndWaitsItsTurn) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Puppy", 1);
    w.run(10);
    const float left = shop.delivery->timeRemaining;
    shop.delivery->AddOrder("Kitten", 2);
    EXPECT_FLOAT_EQ(shop.delivery->timeRemaining, left);
    ASSERT_EQ(shop.delivery->OD.size(), 2u);
    // 61 seconds after the first order, just past its countdown. The kitten order then starts a
    // full 75 of its own, of which at most about a second has gone.
    w.run(51);
    ASSERT_EQ(boxCount(w), 1);
    EXPECT_EQ(boxes(w)[0]->name(), "Puppy(Clone)");
    EXPECT_EQ(shop.delivery->OD, (std::vector<game::Order>{{2, "Kitten"}}));
    EXPECT_NEAR(shop.delivery->timeRemaining, 75, 1);
}

TEST(PurchaseManager, BoxNumbersCountOnAcrossOrdersAndRestartsFromOne) {
    engine::testing::World w;
    auto shop = makeShop(w, false);
    w.step();
    EXPECT_FALSE(store(w).has("TotalCBoxes"));
    shop.delivery->AddOrder("Puppy", 2);
    w.run(5.1f);
    // At 5.1 seconds one of the two puppies is out. The counter is saved box by box, so it stands
    // at 1 and not yet at 2.
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 1);
    // Ordered while the second puppy is still to come, yet the numbering runs on without a gap or
    // a repeat.
    shop.delivery->AddOrder("Kitten", 3);
    w.run(6.5f);
    EXPECT_EQ(boxNumbers(w), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 5);
    // Each box saves its own record: available at once, its place a second later.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(store(w).getInt(std::to_string(n) + "Bavailable"), 1) << n;
    EXPECT_FLOAT_EQ(store(w).getFloat("1BPosX", -1), kSpots[2].x);
    EXPECT_EQ(store(w).getString("3BBoxType"), "Cloth");

    shop.delivery->AddOrder("Puppy", 1);
    w.restart();  // the order is in the file; the countdown starts again with the next order
    // The restart leaves the old pointers behind, so the shop has to be built again over the same
    // store and queue file.
    shop = makeShop(w, false);
    w.step();
    ASSERT_EQ(shop.delivery->OD.size(), 1u);
    shop.delivery->AddOrder("Kitten", 1);
    // The reloaded puppy is first in line and arrives as number 6, following the stored 5. The
    // kitten that set the countdown going is still waiting.
    w.run(5.5f);
    EXPECT_EQ(boxNumbers(w), (std::vector<int>{6}));
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 6);
}

TEST(PurchaseManager, StoredCountersAtTheLimitOfAnIntAreClampedNotOverflowed) {
    engine::testing::World w;
    // One more than this value does not fit in an int, and signed overflow is undefined in C++, so
    // both counters have to stop here.
    store(w).setInt("TotalCBoxes", std::numeric_limits<int32_t>::max());
    store(w).setInt("multi", std::numeric_limits<int32_t>::max());
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Puppy", 1);
    shop.delivery->AddOrder("Kitten", 1);
    // The first countdown still takes no more than 60 seconds in spite of the stored multi; the
    // large value shows in the one after it.
    w.run(60.5f);
    EXPECT_EQ(boxNumbers(w), (std::vector<int>{std::numeric_limits<int32_t>::max()}));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "saved counter 'TotalCBoxes'"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "saved counter 'multi'"));
    EXPECT_TRUE(shop.delivery->timer) << "the next order counts down as after a long run of orders";
    EXPECT_NEAR(shop.delivery->timeRemaining, PurchaseManager::kLongestCountdown, 0.5f);
}

TEST(PurchaseManager, ADeliveryTemplateWithoutABoxIsReported) {
    engine::testing::World w;
    auto shop = makeShop(w, false);
    // A plain item, not a crateItem, so its template has no BoxDescription. It is added before the
    // first step. The box is still spawned, and the error names it.
    shop.delivery->object().world().findComponent<game::GameManager>()->AllItemData.push_back(
        item("Leash", 5));
    w.step();
    shop.delivery->AddOrder("Leash", 1);
    w.run(5.3f);
    EXPECT_EQ(boxCount(w), 1);
    EXPECT_TRUE(
        w.log().contains(engine::LogLevel::Error, "the delivered box 'Leash(Clone)' has no BoxDescription"));
}

TEST(PurchaseManager, EnergySkipsACountdownOnlyWithFiveOrMore) {
    struct Case {
        int energy;
        bool skips;
        int left;
    };
    // One below the cost, exactly the cost and above it: 4 stays 4 with the countdown running, 5
    // goes to 0, and 12 goes to 7.
    for (const Case c : {Case{4, false, 4}, Case{5, true, 0}, Case{12, true, 7}}) {
        engine::testing::World w;
        store(w).setInt("energy", c.energy);
        auto shop = makeShop(w, true);
        w.step();
        EXPECT_EQ(shop.delivery->Energy->text, std::to_string(c.energy));
        shop.delivery->AddOrder("Puppy", 1);
        w.run(1);
        shop.delivery->UseEnergy();
        w.step(2);  // the countdown ends on the next frame
        EXPECT_EQ(shop.delivery->timer, !c.skips) << c.energy;
        EXPECT_EQ(shop.delivery->ener, c.left) << c.energy;
        EXPECT_EQ(store(w).getInt("energy"), c.left) << c.energy;
        // Two more frames let the unloading bring its first box. Without a skip there are still no
        // boxes.
        w.step(2);
        EXPECT_EQ(boxCount(w), c.skips ? 1 : 0) << c.energy;
    }
}

TEST(PurchaseManager, EnergyIsKeptWhenNoCountdownRuns) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    // A store without an energy entry starts at 100.
    EXPECT_EQ(shop.delivery->ener, 100);
    shop.delivery->UseEnergy();
    EXPECT_EQ(shop.delivery->ener, 100);
    EXPECT_EQ(store(w).getInt("energy"), 100);
    // Nor while the boxes come in.
    shop.delivery->AddOrder("Puppy", 3);
    // This call does skip a countdown and brings 100 down to 95. The later one during the
    // unloading must cost nothing, so 95 remains and not 90.
    shop.delivery->UseEnergy();
    w.step(4);
    ASSERT_TRUE(shop.delivery->unloading());
    shop.delivery->UseEnergy();
    EXPECT_EQ(shop.delivery->ener, 95);
}

TEST(PurchaseManager, RewardedPayoutsAskForAnAdAndPay) {
    engine::testing::World w;
    AdsStandIn* ads = nullptr;
    auto shop =
        makeShop(w, true, kMorning, [&](engine::World& world) { ads = &world.spawn<AdsStandIn>("Ads"); });
    w.step();
    shop.ledger->cashMoney = 100;

    shop.delivery->GiveEnergy(12.7f);
    EXPECT_EQ(store(w).getInt("Reward"), 3);
    shop.delivery->AddRewardEnergy();
    // The fraction is cut off, so 12.7 adds 12. The result passes 100, which is the starting
    // amount and not a ceiling.
    EXPECT_EQ(shop.delivery->ener, 112);
    EXPECT_EQ(store(w).getInt("energy"), 112);

    shop.delivery->GiveCash(500);
    EXPECT_EQ(store(w).getInt("Reward"), 2);
    shop.delivery->AddRewardCash();
    EXPECT_EQ(shop.ledger->Cash->text, "$600");
    EXPECT_FLOAT_EQ(store(w).getFloat("Cash"), 600);

    shop.delivery->AddOrder("Puppy", 1);
    shop.delivery->SkipDeliveryTimeAd();
    EXPECT_EQ(store(w).getInt("Reward"), 1);
    // Ends the running countdown in place of the finished ad, so a few frames bring the box
    // without any wait of 60 seconds.
    shop.delivery->QuickDelivery();
    w.step(3);
    EXPECT_EQ(boxCount(w), 1);
    EXPECT_EQ(ads->rewarded, 3);
}

TEST(PurchaseManager, WithoutAdsTheRequestIsLoggedAndNothingPays) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    // With no ads object the request ends in a log line, and the energy stays as it was.
    shop.delivery->GiveEnergy(20);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "no ads in the scene"));
    EXPECT_EQ(shop.delivery->ener, 100);
}

TEST(PurchaseManager, InterstitialSlotsEverySixtyThreeSecondsTheFirstWithoutAnAd) {
    engine::testing::World w;
    AdsStandIn* ads = nullptr;
    auto shop =
        makeShop(w, true, kMorning, [&](engine::World& world) { ads = &world.spawn<AdsStandIn>("Ads"); });
    w.step();
    // A slot is 60 seconds of waiting plus 3 seconds with the loading panel up. This stop falls
    // inside the first panel.
    w.run(60.5f);
    EXPECT_TRUE(shop.delivery->LoadingAdsPanel->activeSelf());
    w.run(3);
    EXPECT_FALSE(shop.delivery->LoadingAdsPanel->activeSelf());
    EXPECT_FALSE(shop.delivery->ad);
    EXPECT_EQ(ads->interstitials, 0);
    // The stops now come at 126.5 and 189.5 seconds, just after the second and third slots end at
    // 126 and 189, so each adds one interstitial.
    w.run(63);
    EXPECT_EQ(ads->interstitials, 1);
    w.run(63);
    EXPECT_EQ(ads->interstitials, 2);
}

TEST(PurchaseManager, AnOrderWithoutACatalogRecordIsDroppedAlone) {
    engine::testing::World w;
    auto shop = makeShop(w, false);
    w.step();
    shop.delivery->AddOrder("Unicorn", 2);
    shop.delivery->AddOrder("Puppy", 1);
    // The unknown order still uses up its 5 second countdown. The missing record is noticed at
    // delivery, and that order alone leaves the queue.
    w.run(5.2f);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no catalog record named 'Unicorn'"));
    EXPECT_EQ(boxCount(w), 0);
    EXPECT_EQ(shop.delivery->OD, (std::vector<game::Order>{{1, "Puppy"}}));
    w.run(5.5f);
    EXPECT_EQ(boxCount(w), 1);
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 1);  // the dropped order used no box number
}

TEST(PurchaseManager, ACountdownEndingDuringAnUnloadingWaitsForIt) {
    engine::testing::World w;
    // Enough for two skips at 5 each, which the test needs: one to start the unloading and one to
    // end the next countdown during it.
    store(w).setInt("energy", 10);
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Puppy", 10);
    shop.delivery->UseEnergy();
    w.step(4);
    ASSERT_TRUE(shop.delivery->unloading());
    // Ordering while boxes come in starts a countdown at once; the energy ends it mid-unloading.
    shop.delivery->AddOrder("Kitten", 1);
    shop.delivery->UseEnergy();
    w.step(3);
    // The second countdown is over, but the kitten may not come in yet because the ten puppies are
    // still being unloaded.
    EXPECT_FALSE(shop.delivery->timer);
    w.run(4);
    std::vector<std::string> names;
    for (engine::Object* box : boxes(w)) names.push_back(box->name());
    // Names are compared in spawn order, so a kitten slipped in among the puppies would fail, as
    // would a lost or doubled box.
    std::vector<std::string> expected(10, "Puppy(Clone)");
    expected.push_back("Kitten(Clone)");
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(shop.delivery->OD.empty());
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 11);
}

TEST(PurchaseManager, TheQueueFileIsTheCompactFormByteForByte) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Dog Food", 3);
    shop.delivery->AddOrder("Puppy", 1);
    std::string error;
    // No frame has run since the orders were added, so AddOrder itself must have written the file.
    EXPECT_EQ(engine::readWholeFile(w.dataDir() / "orders.json", error),
              R"({"orders":[{"quantity":3,"Name":"Dog Food"},{"quantity":1,"Name":"Puppy"}]})");
    EXPECT_EQ(shop.delivery->filePath, (w.dataDir() / "orders.json").string());
}

TEST(PurchaseManager, ACorruptQueueFileIsMovedAsideAndTheShopStarts) {
    engine::testing::World w;
    // Cut off in the middle of a member name, and written before the shop is built so that the
    // start meets it.
    std::ofstream(w.dataDir() / "orders.json") << R"({"orders":[{"quantity":3,"Na)";
    auto shop = makeShop(w, true);
    w.step();
    EXPECT_TRUE(shop.delivery->OD.empty());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, (w.dataDir() / "orders.json").string()));
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "orders.json"));
    // The damaged file must not leave the manager stuck: a new order counts down and arrives as
    // usual.
    shop.delivery->AddOrder("Puppy", 1);
    w.run(60.5f);
    EXPECT_EQ(boxCount(w), 1);
}

TEST(PurchaseManager, AMissingQueueFileWarnsAndStartsEmpty) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    EXPECT_TRUE(shop.delivery->OD.empty());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning,
                                 "File not found: " + (w.dataDir() / "orders.json").string()));
}

}  // namespace
