// The scenes around the shop, played through their buttons: the splash into the shop, the menu with
// its panels, switches, links and reset, and the in-game settings.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ads_service.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/ads/ads_manager.h"
#include "game/core/currency_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_menu.h"
#include "scenes/scenes.h"

namespace {

namespace keys = game::keys;

// One test world with one scene loaded, and the helpers the tests play it through. Objects are
// looked up by path on each call, so the same path can be asked again after a scene change, when a
// kept pointer may have outlived its object.
struct Game {
    engine::testing::World w;
    explicit Game(const char* scene, const char* settings = nullptr) {
        // The settings have to be in the data folder before the scenes are registered and loaded,
        // so that whatever reads them from then on finds them. Without the argument no file is
        // written.
        if (settings) std::ofstream(w.dataDir() / "settings.json") << settings;
        scenes::registerAll(w.world());
        w->loadScene(scene);
    }
    engine::Store& store() { return w->service<engine::Store>(); }
    // The object at a path from a root, shown or not.
    engine::Object* at(std::string_view path) {
        // The first part of the path names a root and the rest is searched below it:
        // "HUD/CashPanel/Cash" looks for "CashPanel/Cash" under the root "HUD". Without a slash
        // the root itself is the answer.
        size_t slash = path.find('/');
        for (engine::Object* r : w->roots()) {
            if (r->name() != path.substr(0, slash) || r->destroyed()) continue;
            if (slash == std::string_view::npos) return r;
            // A root of the right name without such a child does not end the search, as another
            // root may share its name.
            if (engine::Object* o = r->find(path.substr(slash + 1))) return o;
        }
        return nullptr;
    }
    // A missing object counts as not shown, and so does an active one under a hidden parent. To
    // ask about the object's own switch, use at(path)->activeSelf().
    bool shown(std::string_view path) {
        engine::Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    // Gives a text that names the path when nothing is found there, so a failed comparison says
    // what was missing instead of crashing.
    std::string text(std::string_view path) {
        engine::Object* o = at(path);
        auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + std::string(path) + ">";
    }
    // Runs one frame after the click, so a check on the next line already sees what that frame
    // did. The frame runs even when there is no button to click.
    bool click(std::string_view path) {
        engine::Object* o = at(path);
        auto* b = o ? o->get<engine::Button>() : nullptr;
        bool clicked = b && b->click();
        w.step();
        return clicked;
    }
    // The object and its Image must exist: there is no null check here, so ask at() first where
    // the object may be gone.
    float fill(std::string_view path) { return at(path)->get<engine::Image>()->fillAmount(); }
    game::SoundManager& sounds() { return *game::SoundManager::Instance; }
};

TEST(Splash, ShowsTheAppOpenAdAndFillsItsBarIntoTheShop) {
    Game g(scenes::kStartScene);
    ASSERT_EQ(g.w->activeScene(), "Splash");
    g.w.run(2.9f);
    EXPECT_EQ(g.fill("Splash/LoadingBarBack/LoadingBar"), 0);
    // The largest fill seen while stepping a frame at a time. Looking only after the switch would
    // not show that the bar had been filling.
    float most = 0;
    for (int i = 0; i < 30 && g.w->activeScene() != "PetShop"; ++i) {
        g.w.step();
        // The splash may already be gone after a step, and fill() needs it.
        if (g.at("Splash")) most = std::max(most, g.fill("Splash/LoadingBarBack/LoadingBar"));
    }
    ASSERT_EQ(g.w->activeScene(), "PetShop");
    g.w.step();
    // The splash's objects outlive its scene for a moment: they are still found here with the shop
    // active, and are gone half a second later.
    EXPECT_FLOAT_EQ(g.fill("Splash/LoadingBarBack/LoadingBar"), 1) << "the full bar covers the switch";
    EXPECT_GT(most, 0);
    EXPECT_TRUE(g.w.log().contains(engine::LogLevel::Info, "Showing app open ad."));
    EXPECT_TRUE(g.shown("AdsOverlay/FullScreenAd"));
    EXPECT_TRUE(g.shown("AdsOverlay/Banner")) << "the banner shows from the splash on";
    g.w.run(0.5f);
    EXPECT_EQ(g.at("Splash"), nullptr) << "the splash is gone once the bar was full";
    g.w.run(1);
    auto& input = g.w->service<engine::Input>();
    EXPECT_FALSE(input.pointerLocked()) << "the ad's close button needs the mouse";
    EXPECT_TRUE(input.pointerVisible());
    EXPECT_TRUE(g.click("AdsOverlay/FullScreenAd/Frame/Close"));
    EXPECT_FALSE(g.shown("AdsOverlay/FullScreenAd"));
    // The click has already run a frame; the pointer is looked at one frame after that.
    g.w.step();
    EXPECT_TRUE(input.pointerLocked()) << "back to looking around the shop";
    EXPECT_TRUE(g.shown("HUD/CashPanel/Cash"));
    EXPECT_EQ(g.w->findComponents<game::AdsManager>(true).size(), 1u);
}

TEST(Splash, WithAdsOffLoadsTheShopWithoutAdsOrAdButtons) {
    Game g(scenes::kStartScene, R"({"ads": "off"})");
    g.w.run(3.5f);
    ASSERT_EQ(g.w->activeScene(), "PetShop");
    EXPECT_EQ(g.at("AdsOverlay"), nullptr);
    EXPECT_EQ(g.w->findComponents<game::AdsManager>(true).size(), 0u);
    EXPECT_FALSE(g.shown("HUD/CashReward"));
    EXPECT_FALSE(g.shown("HUD/EnergyReward"));
    // Asks for the button's own switch: shown() would also be false merely because the timer
    // around it is hidden.
    EXPECT_FALSE(g.at("HUD/DeliveryTimer/SkipAd")->activeSelf());
    bool loadingAd = false;
    // Looks once a second for 140 seconds and remembers a sighting, so a panel that has closed
    // again by the end still fails the test.
    for (int i = 0; i < 140; ++i) {
        g.w.run(1);
        loadingAd = loadingAd || g.shown("Panels/LoadingAdsPanel");
    }
    EXPECT_FALSE(loadingAd) << "no ad is announced";
}

TEST(Menu, PlaysSettingsAndBackIntoTheShop) {
    Game g("UiScreens");
    g.w.step(2);
    EXPECT_EQ(g.text("Menu/MainPanel/Play/Label"), "Play") << "no saved game yet";
    g.store().setInt(keys::tuts, 1);  // a new game would erase the settings with the rest
    EXPECT_TRUE(g.click("Menu/MainPanel/Settings"));
    EXPECT_TRUE(g.shown("Menu/SettingsPanel"));
    EXPECT_FALSE(g.shown("Menu/MainPanel"));
    // The switches are named for the state they show, not for what a click does: clicking SoundOn
    // turns the sound off and brings up SoundOff.
    EXPECT_TRUE(g.click("Menu/SettingsPanel/SoundOn"));
    EXPECT_FALSE(g.sounds().ActiveSound);
    EXPECT_TRUE(g.shown("Menu/SettingsPanel/SoundOff"));
    EXPECT_EQ(g.store().getInt(keys::Sound), 0);
    EXPECT_TRUE(g.click("Menu/SettingsPanel/MusicOff"));
    EXPECT_TRUE(g.sounds().musicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(g.sounds().musicAudioSource->volume, game::SoundManager::kMusicVolume);
    // Moving the slider saves the value at once. The shop's own slider shows the same 2.5 further
    // down, having got it through the store.
    g.at("Menu/SettingsPanel/SensitivitySlider")->get<engine::Slider>()->setValue(2.5f);
    EXPECT_FLOAT_EQ(g.store().getFloat(keys::Sensitivity), 2.5f);
    EXPECT_TRUE(g.click("Menu/SettingsPanel/Back"));
    EXPECT_TRUE(g.click("Menu/MainPanel/Play"));
    EXPECT_TRUE(g.shown("Menu/LoadingPanel"));
    EXPECT_EQ(g.text("Menu/LoadingPanel/Progress").back(), '%');
    g.w.run(0.5f);
    ASSERT_EQ(g.w->activeScene(), "PetShop");
    EXPECT_FLOAT_EQ(g.at("Panels/PauseScreen/SensitivitySlider")->get<engine::Slider>()->value(), 2.5f);
    // The switch is asked for itself, whether or not the pause screen around it is open.
    EXPECT_TRUE(g.at("Panels/PauseScreen/SoundOff")->activeSelf())
        << "the shop applies the saved sound setting";
    EXPECT_FALSE(g.sounds().ActiveSound);
}

TEST(Menu, StartingOverAsksFirstThenErasesTheGameItsOrdersAndTheWallet) {
    Game g("PetShop");
    g.w.run(1);
    // Moves the wallet off its starting amount; otherwise the check after the reset would pass
    // even if nothing had been reset.
    game::CurrencyManager::Instance->AddCurrency(40);
    g.store().setInt(keys::tuts, 1);
    std::ofstream(g.w.dataDir() / keys::OrdersFile) << R"({"orders":[{"quantity":3,"name":"Puppy"}]})";
    // Changes scene within the same world, so the store and the orders file just written are what
    // the menu finds.
    g.w->loadScene("UiScreens");
    g.w.step(2);
    EXPECT_EQ(g.text("Menu/MainPanel/Play/Label"), "Continue");
    EXPECT_TRUE(g.click("Menu/MainPanel/Reset"));
    EXPECT_TRUE(g.shown("Menu/ResetPanel"));
    EXPECT_TRUE(g.click("Menu/ResetPanel/No"));
    EXPECT_TRUE(g.store().has(keys::tuts)) << "keeping on changes nothing";
    EXPECT_TRUE(g.click("Menu/MainPanel/Reset"));
    EXPECT_TRUE(g.click("Menu/ResetPanel/Yes"));
    // Checked before time runs on into the shop, which may save keys of its own.
    EXPECT_TRUE(g.store().keys("").empty()) << "no saved key is left";
    EXPECT_FALSE(std::filesystem::exists(g.w.dataDir() / keys::OrdersFile));
    EXPECT_EQ(game::CurrencyManager::Instance->currentCurrency,
              game::CurrencyManager::Instance->startingCurrency);
    g.w.run(0.5f);
    ASSERT_EQ(g.w->activeScene(), "PetShop");
    EXPECT_FALSE(g.store().has(keys::tuts)) << "the shop starts as a new game";
    EXPECT_EQ(g.text("HUD/CashPanel/Cash"), "$1500");
}

TEST(Menu, GotoPanelWithTheShownPanelChangesNothing) {
    Game g("UiScreens");
    g.w.step();
    auto& menu = *g.w->findComponent<game::UiMenu>();
    menu.Screens[1]->setActive(true);  // two shown at once, as a scene may have them
    // Panel 0 is already shown, so the call must leave panel 1 alone too. Going to panel 2
    // afterwards hides both.
    menu.gotoPanel(0);
    EXPECT_TRUE(menu.Screens[0]->activeSelf());
    EXPECT_TRUE(menu.Screens[1]->activeSelf());
    menu.gotoPanel(2);
    EXPECT_FALSE(menu.Screens[0]->activeSelf());
    EXPECT_FALSE(menu.Screens[1]->activeSelf());
    EXPECT_TRUE(menu.Screens[2]->activeSelf());
    menu.gotoPanel(7);
    EXPECT_TRUE(g.w.log().contains(engine::LogLevel::Error, "UiMenu has no panel 7"));
}

TEST(Menu, OpensOnlyAbsoluteWebAddresses) {
    struct Case {
        const char* link;
        bool opened;
    };
    // Each link gets a world of its own, so neither the last opened address nor the log carries
    // over from the case before.
    for (Case c : {Case{"", false}, Case{"javascript:x", false}, Case{"file:///data", false},
                   Case{"https://a b", false}, Case{"https://example.org/p", true}}) {
        // The joined string lives until the end of this statement, which is enough: the
        // constructor writes it to the file and keeps no pointer. The link goes into the JSON
        // unescaped, so a case must not contain quotes or backslashes.
        Game g("UiScreens", (R"({"links": {"rateUs": ")" + std::string(c.link) + R"("}})").c_str());
        g.w.step();
        EXPECT_TRUE(g.click("Menu/MainPanel/RateUs"));
        EXPECT_TRUE(g.w.log().contains(engine::LogLevel::Info, "RateUsLink"));
        const std::string& opened = g.w->service<engine::Platform>().services().lastUrl();
        EXPECT_EQ(opened, c.opened ? c.link : "") << c.link;
        EXPECT_EQ(g.w.log().contains(engine::LogLevel::Error, "Refused to open"), !c.opened) << c.link;
    }
}

TEST(Menu, TheLoadingTextShowsTheWholePercent) {
    // 0.9f is slightly less than 0.9, about 0.89999998. Multiplied by 100 as a float it rounds to
    // 90, but as a double it stays just below and would be cut to 89.
    EXPECT_EQ(game::loadingText(0.9f), " 90%");
    EXPECT_EQ(game::loadingText(0), " 0%");
    // Cut, not rounded: 99.9 shows as 99, so the text does not claim 100% early.
    EXPECT_EQ(game::loadingText(0.999f), " 99%");
}

TEST(Menu, TheWheelBattleOpensItsStartScreenWhichLeadsToTheShop) {
    Game g("UiScreens");
    g.w.step();
    EXPECT_TRUE(g.click("Menu/MainPanel/WheelBattle"));
    g.w.run(0.3f);
    ASSERT_EQ(g.w->activeScene(), "spin_Start");
    g.w.run(4.5f);
    EXPECT_TRUE(g.click("StartScreen/BackToShop"));
    g.w.run(0.5f);
    EXPECT_EQ(g.w->activeScene(), "PetShop");
}

TEST(Menu, QuitAsksTheAppToQuit) {
    Game g("UiScreens");
    g.w.step();
    EXPECT_TRUE(g.click("Menu/MainPanel/Quit"));
    EXPECT_TRUE(g.w.log().contains(engine::LogLevel::Info, "Quit"));
    // The request is only recorded here, so the test goes on running and can read it.
    EXPECT_TRUE(g.w->service<engine::Platform>().services().quitRequested());
}

TEST(SecondMenu, NewGameErasesTheOrdersAndTheWalletAndLoadsThroughItsLoadingScreen) {
    Game g("MainMenu");
    g.w.step();
    EXPECT_EQ(g.text("MainMenu/Coins"), "$5000");
    EXPECT_TRUE(g.click("MainMenu/Settings"));
    EXPECT_TRUE(g.click("MainMenu/SettingPanel/MusicOn"));
    // Gives the store a music key to lose: its absence after NewGame shows that the saves were
    // erased.
    EXPECT_EQ(g.store().getInt(keys::Music), 0);
    EXPECT_TRUE(g.shown("MainMenu/SettingPanel/MusicOff"));
    std::ofstream(g.w.dataDir() / keys::OrdersFile) << R"({"orders":[]})";
    EXPECT_TRUE(g.click("MainMenu/NewGame"));
    EXPECT_FALSE(std::filesystem::exists(g.w.dataDir() / keys::OrdersFile));
    EXPECT_FALSE(g.store().has(keys::Music));
    EXPECT_TRUE(g.shown("LoadingScreen/LoadingPanel"));
    g.w.run(0.5f);
    ASSERT_EQ(g.w->activeScene(), "GamePlay");
    EXPECT_FALSE(g.shown("LoadingScreen/LoadingPanel"));
    EXPECT_TRUE(g.shown("HUD/CashPanel/Cash"));
}

TEST(InGameSettings, MusicSwitchedOffAndOnPlaysAgainAndAMissingSoundIsOn) {
    Game g("PetShop");
    // Erased before the first frame runs, so the scene starts up without a sound key and has to
    // fall back to on.
    g.store().erase(keys::Sound);
    g.w.step(2);
    EXPECT_TRUE(g.at("Panels/PauseScreen/SoundOn")->activeSelf());
    EXPECT_TRUE(g.sounds().ActiveSound);
    EXPECT_TRUE(g.click("HUD/PauseButton"));
    auto* musicOn = g.at("Panels/PauseScreen/MusicOn");
    auto* musicOff = g.at("Panels/PauseScreen/MusicOff");
    // Brings the music to off from either starting state, so the click on MusicOff below is a real
    // switch back on.
    if (musicOn->activeSelf()) {
        EXPECT_TRUE(g.click("Panels/PauseScreen/MusicOn"));
    }
    EXPECT_FLOAT_EQ(g.sounds().musicAudioSource->volume, 0);
    EXPECT_EQ(g.store().getInt(keys::Music), 0);
    EXPECT_TRUE(musicOff->activeSelf());
    EXPECT_TRUE(g.click("Panels/PauseScreen/MusicOff"));
    EXPECT_TRUE(musicOn->activeSelf());
    EXPECT_EQ(g.store().getInt(keys::Music), 1);
    EXPECT_FLOAT_EQ(g.sounds().musicAudioSource->volume, game::SoundManager::kMusicVolume);
    // The volume alone would not prove it: a stopped source can have its full volume and still be
    // silent.
    EXPECT_TRUE(g.sounds().musicAudioSource->isPlaying()) << "shown on, heard";
    EXPECT_TRUE(g.click("Panels/PauseScreen/SoundOn"));
    EXPECT_FALSE(g.sounds().ActiveSound);
    EXPECT_EQ(g.store().getInt(keys::Sound), 0);
}

}  // namespace
