/*
 * Loads the first scene into a headless test world and checks the shop by clicking its buttons
 * directly and reading back its labels, its store and the managers' static instances. Each test
 * builds its own fixture, so scene objects and log lines start fresh. The tests step or run the
 * world after loading, and again after changes that only take effect on a later frame, before they
 * look. They cover the saved starting state, the content lists, the set-up flow, the trip through
 * the menu and the pause key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/input/input.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/ads/ads_manager.h"
#include "game/core/currency_manager.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "game/core/selection_store_handler.h"
#include "game/core/sound_manager.h"
#include "scenes/pet_shop/catalog.h"
#include "scenes/scenes.h"

namespace {

namespace keys = game::keys;

// Types are registered before the scene is loaded, and the tests do the first step themselves, so
// a test can choose how long the scene runs before its first check.
struct ShopScene {
    engine::testing::World w;
    ShopScene() {
        scenes::registerAll(w.world());
        w->loadScene(scenes::kFirstScene);
    }
    engine::Store& store() { return w->service<engine::Store>(); }
    // The object at a path from a root, shown or not.
    engine::Object& at(std::string_view path) {
        // With "HUD/Level/LevelText" the root is "HUD" and the rest, "Level/LevelText", is looked
        // up below it. Without a slash, find gives npos and substr keeps the whole path as the
        // root's name. If a root has the right name but lacks the child, the search goes on to
        // later roots of that name.
        size_t slash = path.find('/');
        std::string_view root = path.substr(0, slash);
        for (engine::Object* r : w->roots()) {
            if (r->name() != root) continue;
            if (slash == std::string_view::npos) return *r;
            if (engine::Object* o = r->find(path.substr(slash + 1))) return *o;
        }
        // The failure is recorded but does not stop the test, so a new object stands in to keep
        // the returned reference valid.
        ADD_FAILURE() << "no object at " << path;
        return w->create("missing");
    }
    std::string text(const char* path) {
        auto* t = at(path).get<engine::Text>();
        return t ? t->text : "<no text>";
    }
    // False means either that the object has no button or that the button refused the click. It
    // calls the button directly, with no hit test on the screen.
    bool click(const char* path) {
        auto* b = at(path).get<engine::Button>();
        return b && b->click();
    }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST(PetShopScene, AFirstStartFromAnEmptyDataFolderSavesTheStartingState) {
    ShopScene s;
    s.w.run(5.f);
    EXPECT_EQ(s.text("HUD/CashPanel/Cash"), "$1500");
    EXPECT_EQ(s.text("HUD/Level/LevelText"), "1");
    EXPECT_FLOAT_EQ(s.at("HUD/Level/LevelBar").get<engine::Image>()->fillAmount(), 0.f);
    EXPECT_EQ(s.text("HUD/Day"), "Monday");
    EXPECT_EQ(s.text("HUD/WalletPanel/Wallet"), "$100");
    EXPECT_TRUE(s.at("Panels/SetupTasks").activeSelf()) << "a new game shows its set-up tasks";
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(s.errors().empty()) << s.errors().front();

    // One set of checks serves both the running store and the one after the restart. The fallback
    // of -1 tells a missing value from a saved 0, which matters for the level progress.
    auto check = [](engine::SavedState& st) {
        EXPECT_FLOAT_EQ(st.getFloat(keys::Cash, -1), 1500.f);
        EXPECT_EQ(st.getInt(keys::Level), 1);
        EXPECT_TRUE(st.has(keys::FLevel));
        EXPECT_FLOAT_EQ(st.getFloat(keys::FLevel, -1), 0.f);
        EXPECT_EQ(st.getInt(keys::Day), 0);
        EXPECT_EQ(st.getInt(keys::Sound), 1);
        EXPECT_TRUE(st.has(keys::Music));
        EXPECT_FALSE(st.has(keys::tuts));
    };
    check(s.store());
    s.w.restart();  // what reached the file
    check(s.w->service<engine::Store>());
}

TEST(PetShopScene, ContentCoversTheCatalogTheSoundsAndTheSetUpTasks) {
    ShopScene s;
    s.w.step();
    auto& gm = *game::GameManager::instance;
    auto products = scenes::pet_shop::loadCatalog(s.w->log());
    // This must be fatal: the loop below uses one index for both lists.
    ASSERT_EQ(gm.AllItemData.size(), products.size());
    ASSERT_GE(products.size(), 17u);
    for (size_t i = 0; i < products.size(); ++i) {
        const auto& item = gm.AllItemData[i];
        SCOPED_TRACE(products[i].name);
        EXPECT_EQ(item.itemPrefab.name(), products[i].name);
        EXPECT_EQ(item.delivery_Prefab.name(), products[i].name);
        EXPECT_TRUE(item.itemImage);
        EXPECT_FALSE(item.categoryTag.empty());
        EXPECT_GT(item.Price, 0.f);
        // Two products with the same name would get the same index back, which could match only
        // one of their positions.
        EXPECT_EQ(gm.GetImageIndex(products[i].name), static_cast<int>(i)) << "product names are unique";
    }
    auto& lm = *game::LevelManager::Instance;
    for (const auto& p : products) {
        if (!p.sellable()) continue;
        auto it = std::find_if(lm.ItemPrices.begin(), lm.ItemPrices.end(),
                               [&](auto& e) { return e.Name == p.name; });
        ASSERT_NE(it, lm.ItemPrices.end()) << p.name << " can be bought by customers, so it needs a price";
    }
    auto dogFood = std::find_if(lm.ItemPrices.begin(), lm.ItemPrices.end(),
                                [](auto& e) { return e.Name == "Dog Food"; });
    // A $24 crate holds 8 units, so a unit costs $3, and a tenth on top gives $3.30.
    EXPECT_FLOAT_EQ(dogFood->price, 24.f / 8 * 1.1f);

    auto& clicks = game::SoundManager::Instance->clip;
    // The loop below indexes 0 to 14, so fewer than 15 clips must end the test here.
    ASSERT_GE(clicks.size(), 15u);
    for (int n = 0; n <= 14; ++n) EXPECT_TRUE(clicks[static_cast<size_t>(n)]) << "click " << n;
    std::set<std::string> names;
    for (const auto& e : game::MBG_SoundManager::instance->sounds) {
        names.insert(e.name);
        EXPECT_TRUE(e.audio) << e.name;
    }
    for (const char* n :
         {"button", "deploy", "upgrade", "arrow", "win", "lose", "coin", "ding", "beep", "dust", "task"})
        EXPECT_TRUE(names.count(n)) << n;

    auto& setup = *game::LogoNameHandler::instance;
    EXPECT_EQ(setup.maxTasks.size(), 5u) << "0 purchase, 1 name, 2 dirt, 3 binning, 4 mopping";
    EXPECT_EQ(setup.ticks.size(), 5u);
    // Valid tasks are 0 to 4, so 5 is the first index past the end. Comparing the whole error list
    // also shows that nothing earlier in this test logged an error.
    setup.MinorTaskDone(5);
    EXPECT_EQ(s.errors(), (std::vector<std::string>{"the set-up task list has no task 5"}));
}

TEST(PetShopScene, TheSetUpRunsThroughTheScenesButtonsIntoTheTutorial) {
    ShopScene s;
    s.w.step();
    auto& setup = *game::LogoNameHandler::instance;

    EXPECT_TRUE(s.click("Panels/SetupTasks/Task0/Buy"));
    // The fittings cost $1000 of the starting $1500.
    EXPECT_EQ(s.text("HUD/CashPanel/Cash"), "$500");
    EXPECT_FALSE(s.at("Panels/SetupTasks/Task0/Buy").activeSelf());

    EXPECT_TRUE(s.click("Panels/SetupTasks/Task1/Name"));
    ASSERT_TRUE(s.at("Panels/ShopNameSetUp").activeSelf());
    auto* panel = s.at("Panels/ShopNameSetUp").get<game::SelectionStoreHandler>();
    panel->inputField->setText("   ");
    EXPECT_TRUE(s.click("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(s.at("Panels/ErrorPanel").activeSelf()) << "three blanks are no name";
    EXPECT_TRUE(s.click("Panels/ErrorPanel/OK"));

    // The sign picks up the new text on a frame, so a step comes before the check.
    panel->inputField->setText("Happy Paws");
    s.w.step();
    EXPECT_EQ(setup.TM->text, "Happy Paws") << "the shop sign copies the name while it is typed";
    panel->changeToLog("logo");
    // One click to the right moves the choice from logo 0 to logo 1, the index expected in the
    // store below.
    EXPECT_TRUE(s.click("Panels/ShopNameSetUp/LogoField/Right"));
    EXPECT_TRUE(s.click("Panels/ShopNameSetUp/Confirm"));
    EXPECT_FALSE(s.at("Panels/ShopNameSetUp").activeSelf());
    EXPECT_TRUE(s.click("Panels/NewSign/Continue"));
    EXPECT_EQ(s.store().getString(keys::ShopName), "Happy Paws");
    EXPECT_EQ(s.store().getInt(keys::Logo), 1);
    EXPECT_EQ(s.store().getInt(keys::LogoConfirmed), 1);
    EXPECT_EQ(setup.currentTasks[1], 1);

    // Tasks 0 and 1 were finished through the buttons above. These three complete the five, which
    // hides the list and starts the tutorial at task 0.
    for (int task : {2, 3, 4}) setup.MinorTaskDone(task);  // dirt, binning and mopping, done in the shop
    EXPECT_FALSE(s.at("Panels/SetupTasks").activeSelf());
    EXPECT_EQ(game::LevelManager::Instance->taskno, 0);
    EXPECT_TRUE(s.at("HUD/TaskPanel").activeSelf());
    EXPECT_EQ(s.text("HUD/TaskPanel/TaskText"), "Open the shop computer");
    EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

TEST(PetShopScene, TheMenuAndBackKeepOneOfEachLongLivedManager) {
    ShopScene s;
    s.w.step();
    // This moves the wallet off its starting $100, so the $105 at the end can't come from a wallet
    // that was simply set up again.
    game::CurrencyManager::Instance->AddCurrency(5);
    EXPECT_TRUE(s.click("HUD/PauseButton"));
    EXPECT_TRUE(s.click("Panels/PauseScreen/Menu"));
    s.w.run(0.5f);
    ASSERT_EQ(s.w->activeScene(), "UiScreens");
    EXPECT_TRUE(s.click("Menu/MainPanel/Play"));
    s.w.run(0.5f);
    ASSERT_EQ(s.w->activeScene(), "PetShop");
    // The shop scene has now been loaded twice, so a manager that outlives a scene change could
    // end up doubled.
    EXPECT_EQ(s.w->findComponents<game::SoundManager>(true).size(), 1u);
    EXPECT_EQ(s.w->findComponents<game::MBG_SoundManager>(true).size(), 1u);
    EXPECT_EQ(s.w->findComponents<game::CurrencyManager>(true).size(), 1u);
    EXPECT_EQ(s.w->findComponents<game::AdsManager>(true).size(), 1u);
    EXPECT_EQ(s.text("HUD/WalletPanel/Wallet"), "$105") << "the wallet kept its balance through the menu";
    EXPECT_EQ(s.text("HUD/CashPanel/Cash"), "$1500");
}

}  // namespace

namespace {

TEST(PetShopScene, ThePauseKeyOpensAndClosesThePauseScreen) {
    ShopScene s;
    s.w.step(2);
    auto& input = s.w->service<engine::Input>();
    auto& pause = s.at("Panels/PauseScreen");
    // The first press must open the screen and the second close it. The button is released and a
    // frame stepped in between, so that the second pass counts as a new press and not as the same
    // one still held.
    for (bool shown : {true, false}) {
        input.setButton("Pause", true);
        s.w.step();
        input.setButton("Pause", false);
        s.w.step();
        EXPECT_EQ(pause.activeSelf(), shown);
    }
}

}  // namespace
