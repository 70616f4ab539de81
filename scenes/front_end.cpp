/*
 * Builds the splash and the two menu scenes in code. Each builder loads the settings, sets up the
 * sound players and ads, then lays out a canvas and hands the widgets to the game component that
 * drives it. Buttons that call into a menu component do so through a handle, not a reference. The
 * sound players are set up before the switches of UiScreens read the sound manager for their first
 * position.
 */
#include "scenes/front_end.h"

#include "engine/render/sky.h"
#include "engine/state/store.h"
#include "game/ads/ads_manager.h"
#include "game/battle/mini_boss_gm.h"
#include "game/core/game_play_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/main_menu_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_names.h"
#include "game/core/sound_manager.h"
#include "game/core/splash.h"
#include "game/core/ui_menu.h"
#include "scenes/menu_backdrop.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/settings.h"
#include "scenes/ui.h"

namespace scenes::front_end {

namespace {

constexpr engine::Color kBackground{0.1f, 0.28f, 0.36f, 1};
constexpr engine::Color kMenuButton{0.93f, 0.62f, 0.18f, 1};
constexpr engine::Color kQuietButton{0.3f, 0.36f, 0.42f, 1};

// Returns the canvas and not the image, so callers add their widgets beside the background rather
// than inside it.
engine::Object& backdrop(engine::World& world, const char* name, int sortOrder) {
    auto& canvas = ui::canvas(world, name, sortOrder);
    ui::image(canvas, "Background", {ui::kCentre, {0, 0}, {4000, 3000}}, kBackground);
    return canvas;
}

// The callable is moved into the click listener and lives as long as that does, so whatever it
// captures must stay valid until then or be a handle it can test.
template <class F>
engine::Button& menuButton(engine::Object& parent, const char* name, engine::Vec2 pos, const char* label,
                           F call, engine::Color colour = kMenuButton) {
    auto& b = ui::button(parent, name, {ui::kCentre, pos, {520, 100}}, label, colour);
    b.onClick.addListener(std::move(call));
    return b;
}

// True only while the music source is playing at a volume above zero. A missing manager or source
// counts as silence, so the switch then starts on Off.
bool musicHeard() {
    game::SoundManager* s = game::SoundManager::Instance.get();
    return s && s->musicAudioSource && s->musicAudioSource->isPlaying() && s->musicAudioSource->volume > 0;
}

}  // namespace

// Both buttons share one place, and exactly one of them starts active. No click is bound here and
// nothing here flips the pair later: the caller adds the listeners and passes the two objects to
// its menu component.
SwitchIcons settingSwitch(engine::Object& parent, const char* name, const char* label, float y,
                          bool startsOn) {
    ui::text(parent, std::string(name) + "Label", {ui::kCentre, {-180, y}, {300, 70}}, label, 38,
             engine::TextAlign::Left);
    auto& off = ui::button(parent, std::string(name) + "Off", {ui::kCentre, {150, y}, {160, 70}}, "Off",
                           {0.5f, 0.5f, 0.5f, 1});
    auto& on = ui::button(parent, std::string(name) + "On", {ui::kCentre, {150, y}, {160, 70}}, "On");
    off.object().setActive(!startsOn);
    on.object().setActive(startsOn);
    return {&off.object(), &on.object()};
}

void buildSplash(engine::World& world) {
    engine::World::BuildScope scope(world);
    Settings settings = loadSettings(world);
    pet_shop::buildSoundPlayers(world);
    buildAds(world, settings);
    auto& canvas = backdrop(world, "Splash", 100);
    auto& splash = canvas.add<game::Splash>();
    ui::text(canvas, "Title", {ui::kCentre, {0, 160}, {1400, 160}}, "Pet Shop", 130);
    ui::text(canvas, "Tagline", {ui::kCentre, {0, 40}, {1400, 60}}, "Order, stock, sell, grow", 44);
    auto& bar = ui::image(canvas, "LoadingBarBack", {ui::kCentre, {0, -200}, {900, 44}}, ui::kBarBack);
    // The fill has the same 900 by 44 as its back and its pivot on its own left edge, so it is
    // laid out from the left end of the back.
    auto& fill = ui::image(bar.object(), "LoadingBar", {ui::kLeft, {0, 0}, {900, 44}, {0, 0.5f}},
                           {0.35f, 0.85f, 0.4f, 1});
    fill.filled = true;
    fill.setFillAmount(0);
    splash.loadingBar = fill;
    ui::text(canvas, "LoadingText", {ui::kCentre, {0, -270}, {900, 60}}, "Loading the shop...", 36);
    // The ads manager is looked up when the event fires, not while the scene is being built, so if
    // there is none at that moment the ads are simply skipped.
    splash.ShowAds.addListener([] {
        if (game::AdsManager* ads = game::AdsManager::instance.get()) {
            ads->ShowAppOpenAd();
            ads->showBanner();
        }
    });
}

void buildUiScreens(engine::World& world) {
    engine::World::BuildScope scope(world);
    Settings settings = loadSettings(world);
    pet_shop::buildSoundPlayers(world);
    buildAds(world, settings);
    // The menu floats over the street scene with its camera tour and parachute drop.
    buildMenuBackdrop(world);
    auto& canvas = ui::canvas(world, "Menu", 0);
    auto& menu = canvas.add<game::UiMenu>();
    // The listeners below capture this handle by value and test it, so a click that comes after
    // the menu component is gone does nothing.
    engine::Handle<game::UiMenu> self(menu);
    menu.privacyPolicyLink = settings.privacyPolicyLink;
    menu.rateusLink = settings.rateusLink;
    ui::text(canvas, "Title", {ui::kTop, {0, -150}, {1400, 150}}, "Pet Shop", 120);

    auto& main = ui::rect(canvas, "MainPanel", {ui::kCentre, {0, -60}, {900, 760}});
    auto& play = menuButton(main, "Play", {0, 260}, "Play", [self] {
        if (self) self->loadScene();
    });
    menu.PlayBtn = play.object();
    // The result of the search is dereferenced at once, so the button must have a child named
    // "Label".
    menu.playText = play.object().find("Label")->get<engine::Text>();
    menuButton(main, "Settings", {0, 140}, "Settings", [self] {
        if (self) self->gotoPanel(1);
    });
    // A plain pointer, shared by the battle button and the sensitivity slider. Both belong to a
    // canvas of this same world.
    engine::World* w = &world;
    menuButton(main, "WheelBattle", {0, 20}, "Wheel battle",
               [w] { w->loadSceneAsync(game::kBattleStartScene); });
    // This only opens the question page. The erasing itself is bound to the "Yes" button of that
    // page.
    menuButton(
        main, "Reset", {0, -100}, "Start over",
        [self] {
            if (self) self->gotoPanel(2);
        },
        kQuietButton);
    menuButton(
        main, "Quit", {0, -220}, "Quit",
        [self] {
            if (self) self->QuitGame();
        },
        kQuietButton);
    ui::button(main, "PrivacyPolicy", {ui::kCentre, {-200, -340}, {360, 70}}, "Privacy policy", kQuietButton)
        .onClick.addListener(self, &game::UiMenu::PrivacyPolicyLink);
    ui::button(main, "RateUs", {ui::kCentre, {200, -340}, {360, 70}}, "Rate us", kQuietButton)
        .onClick.addListener(self, &game::UiMenu::RateUsLink);

    auto& settingsPanel = ui::panel(canvas, "SettingsPanel", {900, 640}, false);
    ui::text(settingsPanel, "Title", {ui::kTop, {0, -50}, {800, 60}}, "Settings", 52);
    game::SoundManager* sounds = game::SoundManager::Instance.get();
    // With no sound manager this switch starts on On, whereas the music switch below starts on
    // Off.
    SwitchIcons sound = settingSwitch(settingsPanel, "Sound", "Sound", 140, !sounds || sounds->ActiveSound);
    SwitchIcons music = settingSwitch(settingsPanel, "Music", "Music", 40, musicHeard());
    // Both lists are in the order off, on.
    menu.SoundOnOff = {*sound.off, *sound.on};
    menu.MusicOnOff = {*music.off, *music.on};
    // Tapping an icon asks for the state it does not show: the Off icon sends "soundOn" and the On
    // icon "soundOff". The strings reach SoundHanle unchanged, so mind the capitals, which differ
    // between "soundOn" and "MusicOn".
    auto bindSwitch = [self](engine::Object* icon, const char* name) {
        // The listener keeps its own copy of the text instead of the caller's pointer.
        std::string call = name;
        icon->get<engine::Button>()->onClick.addListener([self, call] {
            if (self) self->SoundHanle(call);
        });
    };
    bindSwitch(sound.off, "soundOn");
    bindSwitch(sound.on, "soundOff");
    bindSwitch(music.off, "MusicOn");
    bindSwitch(music.on, "MusicOff");
    ui::text(settingsPanel, "SensitivityLabel", {ui::kCentre, {-180, -60}, {300, 70}}, "Look speed", 38,
             engine::TextAlign::Left);
    auto& store = world.service<engine::Store>();
    // The slider opens at the stored value, or at 1 when none is stored. Every change is written
    // to the store at once, so leaving the panel needs no separate save.
    auto& sensitivity = ui::slider(settingsPanel, "SensitivitySlider", {ui::kCentre, {150, -60}, {320, 36}},
                                   0.1f, 5, store.getFloat(game::keys::Sensitivity, 1));
    sensitivity.onValueChanged.addListener(
        [w](float value) { w->service<engine::Store>().setFloat(game::keys::Sensitivity, value); });
    ui::button(settingsPanel, "Back", {ui::kBottom, {0, 40}, {300, 90}, {0.5f, 0}}, "Back")
        .onClick.addListener([self] {
            if (self) self->gotoPanel(0);
        });

    auto& reset = ui::panel(canvas, "ResetPanel", {1000, 460}, false);
    ui::text(reset, "Question", {ui::kTop, {0, -70}, {940, 70}}, "Start over from the beginning?", 48);
    ui::text(reset, "Warning", {ui::kCentre, {0, 20}, {940, 60}},
             "Your shop, cash, stock and pending orders will be erased.", 32);
    ui::button(reset, "Yes", {ui::kBottom, {-200, 50}, {300, 90}, {0.5f, 0}}, "Erase",
               {0.85f, 0.25f, 0.2f, 1})
        .onClick.addListener(self, &game::UiMenu::ResetProgress);
    ui::button(reset, "No", {ui::kBottom, {200, 50}, {300, 90}, {0.5f, 0}}, "Keep playing")
        .onClick.addListener([self] {
            if (self) self->gotoPanel(0);
        });
    // The buttons above call gotoPanel with 0, 1 and 2, which match main, settings and reset in
    // this order. Reordering or inserting a panel means changing those numbers too.
    menu.Screens = {main, settingsPanel, reset};

    // This panel is kept out of Screens and has no page number. The menu gets it through
    // LoadingPanel, and its progress text through loadtext, which starts as loadingText(0).
    auto& loading = ui::panel(canvas, "LoadingPanel", {900, 260}, false);
    ui::text(loading, "Title", {ui::kCentre, {0, 50}, {800, 70}}, "Loading the shop", 48);
    menu.loadtext =
        ui::text(loading, "Progress", {ui::kCentre, {0, -40}, {400, 70}}, game::loadingText(0), 48);
    menu.LoadingPanel = loading;
}

void buildMainMenu(engine::World& world) {
    engine::World::BuildScope scope(world);
    Settings settings = loadSettings(world);
    pet_shop::buildSoundPlayers(world);
    buildAds(world, settings);
    auto& canvas = backdrop(world, "MainMenu", 0);
    auto& menu = canvas.add<game::MainMenuManager>();
    engine::Handle<game::MainMenuManager> self(menu);
    ui::text(canvas, "Title", {ui::kTop, {0, -150}, {1400, 150}}, "Pet Shop", 120);
    // The pivot {1, 1} and the right alignment hold the text at its top right corner, so a longer
    // amount grows to the left.
    menu.coins = ui::text(canvas, "Coins", {ui::kTopRight, {-60, -60}, {400, 70}, {1, 1}}, "$0", 48,
                          engine::TextAlign::Right);
    auto& play = menuButton(canvas, "Play", {0, 100}, "Continue", [self] {
        if (self) self->PlayBtnClick();
    });
    menu.playBtn = play.object();
    menuButton(canvas, "NewGame", {0, -20}, "New game", [self] {
        if (self) self->NewGame();
    });
    menuButton(
        canvas, "Settings", {0, -140}, "Settings",
        [self] {
            if (self) self->SettingBtn();
        },
        kQuietButton);
    menuButton(
        canvas, "Quit", {0, -260}, "Quit",
        [self] {
            if (self) self->QuitGame();
        },
        kQuietButton);

    auto& panel = ui::panel(canvas, "SettingPanel", {900, 520}, false);
    menu.settingPanel = panel;
    ui::text(panel, "Title", {ui::kTop, {0, -50}, {800, 60}}, "Settings", 52);
    // Both switches start on On here without asking the sound manager, unlike those of UiScreens.
    // The menu component receives all four icons.
    SwitchIcons sound = settingSwitch(panel, "Sound", "Sound", 80, true);
    SwitchIcons music = settingSwitch(panel, "Music", "Music", -20, true);
    menu.soundunTick = *sound.off;
    menu.soundTick = *sound.on;
    menu.musicUntickCheck = *music.off;
    menu.musicTickCheck = *music.on;
    // Both icons of a pair call the same method with nothing to tell which was tapped, so the menu
    // component has to know the current state itself.
    for (engine::Object* icon : {sound.off, sound.on})
        icon->get<engine::Button>()->onClick.addListener(self, &game::MainMenuManager::SoundBtn);
    for (engine::Object* icon : {music.off, music.on})
        icon->get<engine::Button>()->onClick.addListener(self, &game::MainMenuManager::MusicBtn);
    ui::button(panel, "Close", {ui::kBottom, {0, 40}, {300, 90}, {0.5f, 0}}, "Close")
        .onClick.addListener(self, &game::MainMenuManager::CrossSettingPanelBtn);

    // The loading screen outlives this scene, so it covers the switch into the next.
    auto& screen = ui::canvas(world, "LoadingScreen", 50);
    // The component sits on the canvas and not on the panel, so switching the panel off below
    // leaves the component's own object active.
    auto& loadingManager = screen.add<game::LoadingManager>();
    auto& loadingPanel = ui::image(screen, "LoadingPanel", {ui::kCentre, {0, 0}, {4000, 3000}}, kBackground);
    ui::text(loadingPanel.object(), "Text", {ui::kCentre, {0, 60}, {900, 80}}, "Loading...", 56);
    auto& back =
        ui::image(loadingPanel.object(), "BarBack", {ui::kCentre, {0, -60}, {900, 44}}, ui::kBarBack);
    auto& fill =
        ui::image(back.object(), "Fill", {ui::kLeft, {0, 0}, {900, 44}, {0, 0.5f}}, {0.35f, 0.85f, 0.4f, 1});
    fill.filled = true;
    loadingPanel.object().setActive(false);
    loadingManager.LoadingPanel = loadingPanel.object();
    loadingManager.fillImage = fill;
}

}  // namespace scenes::front_end
