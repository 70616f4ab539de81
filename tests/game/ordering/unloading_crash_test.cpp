// An unloading cut short by a kill or a quit, in a child process on the test's data folder: at the
// next start each paid box is there exactly once, as a saved box or still in the queue.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ordering_fixtures.h"

namespace {

using namespace game::testing;
namespace keys = game::keys;

constexpr int kOrdered = 6;

struct Moment {
    const char* name;
    int boxes;             ///< the child stops once this many boxes are out
    bool untilQueueEmpty;  ///< or once the order has left the queue
    bool quit;             ///< a quit (the store flushed on the way out) rather than a kill
};

// Runs in the child: a paid order unloads until the moment, then the process ends without a word.
[[noreturn]] void unloadUntil(engine::testing::World& w, const Moment& m) {
    auto shop = makeShop(w, true);
    w.step();
    shop.delivery->AddOrder("Kitten", kOrdered);
    shop.delivery->QuickDelivery();
    for (int frame = 0; frame < 500; ++frame) {
        w.step();
        bool reached = m.untilQueueEmpty ? shop.delivery->OD.empty() : boxCount(w) >= m.boxes;
        if (!reached) continue;
        if (m.quit) {
            w.restart();  // the world goes down as at a quit, its store flushed
            _exit(0);
        }
        kill(getpid(), SIGKILL);
    }
    _exit(3);
}

/// Saved boxes the next start restores: numbered up to the counter and marked available.
int savedBoxes(engine::Store& s) {
    int n = 0;
    for (int i = 1; i <= s.getInt(keys::TotalCBoxes); ++i)
        if (s.getInt(keys::join(i, keys::Bavailable)) == 1 && s.has(keys::join(i, keys::BPosX))) ++n;
    return n;
}

TEST(UnloadingCrash, EveryPaidBoxIsThereExactlyOnceAtTheNextStart) {
    const Moment moments[] = {
        {"killed just after the first box", 1, false, false},
        {"killed in the middle", 4, false, false},
        {"quit in the middle", 3, false, true},
        {"killed just after the order left the queue", kOrdered, true, false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        engine::testing::World w;  // nothing of it is opened before the child runs on its folder
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) unloadUntil(w, m);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (m.quit) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        }

        w.restart();
        auto shop = makeShop(w, true);
        w.step();
        int queued = 0;
        for (const auto& o : shop.delivery->OD) queued += o.quantity;
        int saved = savedBoxes(store(w));
        EXPECT_EQ(saved + queued, kOrdered) << saved << " saved, " << queued << " still to come";
        EXPECT_GE(saved, m.boxes);
    }
}

TEST(UnloadingCrash, AKillRightAfterAPaymentKeepsThePaymentAndTheOrdersTogether) {
    engine::testing::World w;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto shop = makeShop(w, true);
        w.step();
        shop.ledger->cashMoney = 1500;
        shop.ledger->UpdateCash();
        w.run(1.1f);  // the cash before the payment is on disk
        // As the cart's Buy does: the cash taken, then the paid lines queued; then the kill.
        shop.ledger->cashMoney -= 340;
        shop.ledger->UpdateCash();
        shop.delivery->AddOrders({{2, "Kitten"}, {1, "Puppy"}});
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    w.restart();
    auto shop = makeShop(w, true);
    w.step();
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::Cash), 1160) << "paid";
    EXPECT_EQ(shop.delivery->OD, (std::vector<game::Order>{{2, "Kitten"}, {1, "Puppy"}})) << "and queued";
}

TEST(UnloadingCrash, AKillBetweenABoxsFlushAndTheFileRewriteIsFinishedAtTheNextStart) {
    engine::testing::World w;
    {
        auto first = makeShop(w, true);
        w.step();
        first.delivery->AddOrder("Kitten", 3);
        first.delivery->AddOrder("Puppy", 1);
        // As the store holds it when a kill cuts off the rewrite that takes the first box off the file.
        store(w).setString(keys::OrdersAfterUnload, game::orders_file::write({{2, "Kitten"}, {1, "Puppy"}}));
        store(w).flush();
    }
    w.restart();
    auto shop = makeShop(w, true);
    w.step();
    EXPECT_EQ(shop.delivery->OD, (std::vector<game::Order>{{2, "Kitten"}, {1, "Puppy"}}));
    EXPECT_FALSE(store(w).has(keys::OrdersAfterUnload));
    EXPECT_EQ(game::orders_file::load(w.dataDir() / "orders.json", w->log()), shop.delivery->OD);
}

}  // namespace
