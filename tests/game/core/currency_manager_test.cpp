/*
 * Puts the money wallet through small test worlds: a test builds a wallet with a text label, steps
 * the world so start-up runs, changes the balance and reads it back from the field, the label, the
 * store or the file on disk. The wallet in use is reached through one static handle, so two tests
 * check which copy keeps it when a second wallet appears or a scene is loaded again. The last test
 * follows a separate label that mirrors the wallet.
 */
#include "game/core/currency_manager.h"

#include <gtest/gtest.h>

#include "engine/state/saved_state.h"
#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

// The build scope lasts until the return, so the label is already assigned when the scope closes.
CurrencyManager& makeWallet(engine::World& w, const char* name = "Wallet") {
    engine::World::BuildScope scope(w);
    auto& o = w.create(name);
    auto& wallet = o.add<CurrencyManager>();
    wallet.currencyText = o.createChild("Balance").add<engine::Text>();
    return wallet;
}

// What a fresh process would read from the file: proves the value reached storage.
int onDisk(engine::testing::World& w) {
    // A second SavedState opens the same path, so nothing held in memory by the world's own store
    // can answer. The default of -1 keeps a missing key apart from a saved balance of 0.
    engine::Log log;
    engine::SavedState reread(w.dataDir() / engine::SavedState::fileName, log);
    return reread.getInt(keys::Currency, -1);
}

TEST(CurrencyManager, FirstRunShowsTheStartingHundredWithoutSavingIt) {
    engine::testing::World w;
    auto& wallet = makeWallet(w.world());
    w.step();
    EXPECT_EQ(wallet.GetCurrentCurrency(), 100);
    EXPECT_EQ(wallet.currencyText->text, "$100");
    EXPECT_FALSE(store(w).has(keys::Currency));
}

TEST(CurrencyManager, EveryChangeIsSavedAndFlushedAtOnce) {
    struct Case {
        const char* what;
        void (*change)(CurrencyManager&);
        int balance;
    };
    // A fresh wallet holds 100, so the results are 100 + 5000 = 5100 and 100 - 30 = 70, while 100
    // - 150 stops at 0 instead of going to -50.
    const Case cases[] = {
        {"add", [](CurrencyManager& c) { c.AddCurrency(5000); }, 5100},
        {"subtract", [](CurrencyManager& c) { c.SubtractCurrency(30); }, 70},
        {"subtract below zero", [](CurrencyManager& c) { c.SubtractCurrency(150); }, 0},
        {"reset",
         [](CurrencyManager& c) {
             c.SubtractCurrency(60);
             c.ResetCurrency();
         },
         100},
    };
    for (const Case& c : cases) {
        engine::testing::World w;
        auto& wallet = makeWallet(w.world());
        int heard = 0;
        wallet.onCurrencyUpdate.addListener([&heard] { ++heard; });
        w.step();
        // Drops whatever start-up announced, so the count covers just the change under test. The
        // check below asks for at least one call because the reset case makes two changes.
        heard = 0;
        c.change(wallet);
        EXPECT_EQ(wallet.currentCurrency, c.balance) << c.what;
        EXPECT_EQ(wallet.currencyText->text, "$" + std::to_string(c.balance)) << c.what;
        EXPECT_GE(heard, 1) << c.what;
        EXPECT_FALSE(store(w).dirty()) << c.what;
        EXPECT_EQ(onDisk(w), c.balance) << c.what;
    }
}

TEST(CurrencyManager, ASecondWalletDropsItselfAndTheFirstKeepsItsBalance) {
    engine::testing::World w;
    auto& first = makeWallet(w.world(), "First");
    w.step();
    first.AddCurrency(50);
    // A handle is kept because the object is expected to be destroyed; it then tests false, where
    // a plain reference would dangle.
    engine::Handle<engine::Object> second(makeWallet(w.world(), "Second").object());
    w.step(2);
    EXPECT_FALSE(second) << "the later copy is gone";
    EXPECT_EQ(CurrencyManager::Instance.get(), &first);
    EXPECT_EQ(first.currentCurrency, 150);
}

TEST(CurrencyManager, TheWalletSurvivesASceneLoad) {
    engine::testing::World w;
    w->registerScene("PetShop", [](engine::World& world) { makeWallet(world); });
    w->registerScene("UiScreens", [](engine::World& world) { world.create("Menu"); });
    w->loadScene("PetShop");
    w.step();
    CurrencyManager::Instance->AddCurrency(7);
    engine::Handle<CurrencyManager> live = CurrencyManager::Instance;
    w->loadScene("UiScreens");
    w->loadScene("PetShop");  // its own wallet is a later copy
    w.step(2);
    EXPECT_EQ(CurrencyManager::Instance, live);
    EXPECT_EQ(live->currentCurrency, 107);
    EXPECT_EQ(w->findComponents<CurrencyManager>(true).size(), 1u);
}

TEST(CurrencyTextUpdater, FollowsTheWalletAndWithoutOneLogsAnError) {
    engine::testing::World w;
    auto& label = w.spawn<CurrencyTextUpdater>("Label");
    label.currencyText = label.object().add<engine::Text>();
    w.step();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "found no CurrencyManager"));

    engine::testing::World w2;
    auto& wallet = makeWallet(w2.world());
    auto& label2 = w2.spawn<CurrencyTextUpdater>("Label");
    label2.currencyText = label2.object().add<engine::Text>();
    w2.step();
    EXPECT_EQ(label2.currencyText->text, "$100");
    // No step follows, so the label has to change during the call itself: 100 - 40 = 60.
    wallet.SubtractCurrency(40);
    EXPECT_EQ(label2.currencyText->text, "$60");
}

}  // namespace
}  // namespace game
