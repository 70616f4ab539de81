#include <gtest/gtest.h>

#include "ordering_fixtures.h"

namespace {

using namespace game::testing;

/// A run that leaves with `orders` one-box orders pending, then a new run `awaySeconds` later.
struct Away {
    engine::testing::World w;
    Shop shop;

    Away(int orders, long long awaySeconds) {
        auto first = makeShop(w, true);
        w.step();
        for (int i = 0; i < orders; ++i) first.delivery->AddOrder("Puppy", 1);
        w->setFocus(false);
        w.restart();
        shop = makeShop(w, true, kMorning.plusSeconds(awaySeconds));
        w.step();
    }
};

TEST(TimeAway, FocusLossWritesTheMomentAndPutsItOnDiskAtOnce) {
    engine::testing::World w;
    makeShop(w, true);
    w.step();
    w->setFocus(false);
    EXPECT_EQ(store(w).getString("PauseTime"), "3/14/2026 9:30:00 AM");
    engine::SavedState onDisk(w.dataDir() / engine::SavedState::fileName, w->log());
    EXPECT_EQ(onDisk.getString("PauseTime"), "3/14/2026 9:30:00 AM");
    w->setFocus(true);
    w.step();
    EXPECT_FALSE(store(w).has("PauseTime")) << "the time away ends with the focus coming back";
}

TEST(TimeAway, OneOrderPerWholeTenSecondsAway) {
    struct Case {
        long long away;
        int atStart;     // boxes right after the scene starts
        bool countdown;  // a 5 s countdown follows for the rest
    };
    for (const Case c :
         {Case{9, 0, true}, Case{25, 2, true}, Case{30, 3, false}, Case{40, 3, false}, Case{-100, 0, true}}) {
        Away a(3, c.away);
        a.w.run(0.6f);
        EXPECT_EQ(boxCount(a.w), c.atStart) << c.away;
        EXPECT_EQ(a.shop.delivery->OD.size(), static_cast<size_t>(3 - c.atStart)) << c.away;
        EXPECT_EQ(a.shop.delivery->timer, c.countdown) << c.away;
        // The countdown panel shows only while a countdown runs, also when the credit used up the queue.
        EXPECT_EQ(a.shop.delivery->TimerParent->activeSelf(), c.countdown) << c.away;
        if (c.countdown) {
            EXPECT_NEAR(a.shop.delivery->timeRemaining, 4.4f + 0.2f * c.atStart, 0.1f) << c.away;
        }
        EXPECT_FALSE(store(a.w).has("PauseTime")) << c.away;
        EXPECT_EQ(a.shop.delivery->multi, 0) << c.away;
        if (c.atStart == 2) {
            a.w.run(5.5f);
            EXPECT_EQ(boxCount(a.w), 3);
            EXPECT_TRUE(a.shop.delivery->OD.empty());
        }
    }
}

TEST(TimeAway, BoxNumbersGoOnThroughTheCredit) {
    engine::testing::World w;
    auto first = makeShop(w, true);
    w.step();
    store(w).setInt("TotalCBoxes", 7);
    first.delivery->AddOrder("Kitten", 2);
    first.delivery->AddOrder("Puppy", 1);
    w->setFocus(false);
    w.restart();
    auto shop = makeShop(w, true, kMorning.plusSeconds(3600));
    w.step();
    w.run(1);
    EXPECT_EQ(boxNumbers(w), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(store(w).getInt("TotalCBoxes"), 10);
    // Crediting shows no notice and plays no sound.
    EXPECT_FALSE(shop.delivery->DeliveryArrived->activeSelf());
    EXPECT_TRUE(playedClips(w).empty());
}

TEST(TimeAway, AnEmptyQueueOnlyForgetsThePauseTime) {
    Away a(0, 3600);
    a.w.run(0.5f);
    EXPECT_FALSE(store(a.w).has("PauseTime"));
    EXPECT_FALSE(a.shop.delivery->timer);
    EXPECT_EQ(boxCount(a.w), 0);
}

TEST(TimeAway, AnUnreadablePauseTimeCreditsNothingAndIsKept) {
    for (std::string bad : {"yesterday", "3/14/2026 9:30:00", "14.03.2026 09:30:00"}) {
        engine::testing::World w;
        auto first = makeShop(w, true);
        w.step();
        first.delivery->AddOrder("Puppy", 1);
        w.restart();
        store(w).setString("PauseTime", bad);
        auto shop = makeShop(w, true, kMorning.plusSeconds(3600));
        w.step();
        w.run(1);
        EXPECT_EQ(boxCount(w), 0) << bad;
        EXPECT_FALSE(shop.delivery->timer) << bad;
        EXPECT_EQ(shop.delivery->OD.size(), 1u) << bad;
        EXPECT_EQ(store(w).getString("PauseTime"), bad);
    }
}

}  // namespace

namespace {

TEST(TimeAway, AnOrderBoughtDuringTheCreditWaitsItsOwnCountdown) {
    Away a(3, 3600);  // three one-box orders, all credited, 0.2 s apart
    a.w.step(5);
    ASSERT_TRUE(a.shop.delivery->unloading());
    a.shop.delivery->AddOrder("Kitten", 1);
    a.w.run(1);
    EXPECT_EQ(boxCount(a.w), 3) << "only the orders that waited are credited";
    ASSERT_EQ(a.shop.delivery->OD.size(), 1u);
    EXPECT_EQ(a.shop.delivery->OD[0].Name, "Kitten");
    EXPECT_TRUE(a.shop.delivery->timer);
    EXPECT_NEAR(a.shop.delivery->timeRemaining, 59, 0.15f) << "its own countdown, not a short one";
    a.w.run(60);
    EXPECT_EQ(boxCount(a.w), 4);
    EXPECT_TRUE(a.shop.delivery->OD.empty());
    EXPECT_FALSE(a.shop.delivery->timer);
    EXPECT_FALSE(a.w.log().contains(engine::LogLevel::Warning, "a delivery found no pending order"));
}

TEST(TimeAway, RegainingFocusCreditsTheTimeAwayThenAndTheNextStartCreditsNoPlayedTime) {
    engine::testing::World w;
    auto shop = makeShop(w, true);
    w.step();
    for (int i = 0; i < 3; ++i) shop.delivery->AddOrder("Puppy", 1);
    w->setFocus(false);
    shop.clock->advance(25);  // away for 25 s: two orders' worth
    w->setFocus(true);
    w.run(1);
    EXPECT_EQ(boxCount(w), 2);
    EXPECT_FALSE(store(w).has("PauseTime"));
    EXPECT_EQ(shop.delivery->OD.size(), 1u);

    // An hour played, then the next day's reload: nothing more is credited.
    shop.clock->advance(3600);
    w.restart();
    auto next = makeShop(w, true, kMorning.plusSeconds(3625));
    w.step();
    w.run(1);
    EXPECT_EQ(boxCount(w), 0);
    EXPECT_EQ(next.delivery->OD.size(), 1u);
}

}  // namespace

namespace {

TEST(TimeAway, ADayAwayWithThousandsOfOrdersIsCreditedOverManyFramesEachEndingWithTheFileWritten) {
    // A day away credits 8,640 orders, more than the 2,000 waiting; a catalog update left most of them
    // without a record, so they spawn no box and only leave the queue. Dropping them all (and
    // rewriting the file for each) in one frame stalls the game; a frame's share goes with one write.
    engine::testing::World w;
    makeShop(w, true);
    w.step();
    w->setFocus(false);
    w.restart();
    std::vector<game::Order> queue(2000, game::Order(1, "Parrot"));
    queue[1000] = game::Order(2, "Puppy");
    queue.back() = game::Order(1, "Kitten");
    const auto file = w.dataDir() / "orders.json";
    ASSERT_TRUE(game::orders_file::save(file, queue, w->log()));
    auto shop = makeShop(w, true, kMorning.plusSeconds(24 * 3600));
    auto onDisk = [&] { return game::orders_file::load(file, w->log()); };

    size_t before = queue.size();
    int frames = 0;
    do {
        w.step();
        ++frames;
        const size_t now = shop.delivery->OD.size();
        ASSERT_LE(before - now, static_cast<size_t>(game::PurchaseManager::kCreditDropsPerFrame))
            << "frame " << frames;
        // What a frame took from the queue is on disk when the frame ends.
        if (frames <= 2) {
            ASSERT_EQ(onDisk(), shop.delivery->OD) << "frame " << frames;
        }
        before = now;
    } while (!shop.delivery->OD.empty() && frames < 5000);
    EXPECT_TRUE(shop.delivery->OD.empty());
    EXPECT_TRUE(onDisk().empty());
    w.run(0.3f);  // the last box's pause
    EXPECT_GE(frames, 2000 / game::PurchaseManager::kCreditDropsPerFrame);
    EXPECT_EQ(boxCount(w), 3) << "the orders that still have a record are delivered";
    EXPECT_FALSE(shop.delivery->unloading());
    EXPECT_FALSE(shop.delivery->timer);
}

}  // namespace
