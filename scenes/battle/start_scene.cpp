// The battle's start screen: the title, the coins, play, settings and the way back to the shop, with
// the loading bar over it while it comes up.
#include "engine/state/store.h"
#include "game/battle/start_screen.h"
#include "game/core/saved_keys.h"
#include "scenes/battle/battle.h"
#include "scenes/battle/screens.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::battle {

// Builds the start screen around one levelloder script, which receives handles to the parts it has
// to show, hide or fill. Children are added from back to front: the backdrop first, the two
// loading covers last, so that these lie over everything else.
void buildStart(engine::World& world) {
    engine::World::BuildScope scope(world);
    pet_shop::buildSoundPlayers(world);
    world.spawn<game::MiniBoss_GM>("MiniBoss_GM");
    auto& canvas = ui::canvas(world, "StartScreen", 0);
    // The width of 3840 is twice that of the battle's 1920 layout, so the picture still fills
    // windows much wider than 16:9. The loading covers use the same size.
    ui::image(canvas, "Backdrop", {ui::kCentre, {0, 0}, {3840, 1080}}, {0.16f, 0.32f, 0.22f, 1});
    auto& loader = canvas.add<game::levelloder>();
    engine::Handle<game::levelloder> self(loader);

    auto& logo = ui::text(canvas, "Logo", {ui::kTop, {0, -220}, {1400, 160}}, "Wheel Battle", 130);
    logo.color = {1, 0.85f, 0.25f, 1};
    loader.logo = logo.object();
    auto& coins =
        ui::image(canvas, "CoinsBg", {ui::kTopLeft, {30, -30}, {320, 90}, {0, 1}}, ui::kPanelColour);
    ui::image(coins.object(), "CoinIcon", {ui::kLeft, {50, 0}, {56, 56}}, {1, 0.84f, 0.1f, 1});
    // The amount is read from the store once, during the build. No handle to this text is kept
    // here, only one to its background.
    ui::text(coins.object(), "Coins", {ui::kCentre, {35, 0}, {220, 80}},
             game::coinText(world.service<engine::Store>().getInt(game::keys::coin)), 48);
    loader.coinsBg = coins.object();
    auto& play = ui::button(canvas, "Play", {ui::kCentre, {0, -40}, {420, 140}}, "Play");
    play.onClick.addListener(self, &game::levelloder::spin_WPlayGame);
    loader.playBtn = play.object();

    auto& settings = ui::panel(canvas, "SettingPanel", {700, 520}, false);
    ui::text(settings, "Title", {ui::kTop, {0, -50}, {650, 70}}, "Settings", 48);
    // There is no battle on this screen, so gamecontroller_script is left unset, unlike in
    // buildScreens.
    auto& setting = settings.add<game::MBG_Setting>();
    engine::Object& snd = toggle(settings, "Sound", {0, 60}, "Sound");
    engine::Object& vib = toggle(settings, "Vibration", {0, -60}, "Vibration");
    setting.btn_snd = snd;
    setting.btn_vibra = vib;
    engine::Handle<game::MBG_Setting> set(setting);
    snd.get<engine::Button>()->onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_sound);
    vib.get<engine::Button>()->onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_vibration);
    ui::button(settings, "Close", {ui::kBottom, {0, 40}, {280, 90}, {0.5f, 0}}, "Close")
        .onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_close);
    auto& settingBtn = ui::button(canvas, "Settings", {ui::kCentre, {0, -210}, {320, 100}}, "Settings",
                                  {0.45f, 0.45f, 0.5f, 1});
    engine::Handle<engine::Object> panel(settings);
    // The panel is opened here directly, without passing through the loader script. The Close
    // button goes to the settings script instead.
    settingBtn.onClick.addListener([panel] {
        if (panel) panel->setActive(true);
    });
    loader.settingBtn = settingBtn.object();
    // The loader gets this button's clicks but no handle to the button, so it can't hide it the
    // way it can the logo, coins, play and settings.
    ui::button(canvas, "BackToShop", {ui::kBottomRight, {-30, 30}, {320, 100}, {1, 0}}, "Back to shop",
               {0.45f, 0.45f, 0.5f, 1})
        .onClick.addListener(self, &game::levelloder::spin_WBackToShop);

    auto& loadingImg =
        ui::image(canvas, "LoadingImg", {ui::kCentre, {0, 0}, {3840, 1080}}, {0.1f, 0.1f, 0.12f, 1});
    ui::text(loadingImg.object(), "Text", {ui::kCentre, {0, 0}, {900, 100}}, "Loading...", 64);
    // Both covers start inactive, and the loader switches them on through its handles.
    loadingImg.object().setActive(false);
    loader.loadingImg = loadingImg.object();

    auto& loadingBG =
        ui::image(canvas, "LoadingBG", {ui::kCentre, {0, 0}, {3840, 1080}}, {0.1f, 0.2f, 0.15f, 1});
    ui::text(loadingBG.object(), "Title", {ui::kCentre, {0, 120}, {1200, 140}}, "Wheel Battle", 110);
    ui::image(loadingBG.object(), "BarBack", {ui::kCentre, {0, -80}, {900, 50}}, ui::kBarBack);
    // The meter is 10 smaller than its back in each direction, which leaves a border of 5 all
    // round. Marking it as filled lets the loader show progress by the fill amount without
    // resizing the image.
    auto& meter =
        ui::image(loadingBG.object(), "Meter", {ui::kCentre, {0, -80}, {890, 40}}, {1, 0.8f, 0.2f, 1});
    meter.filled = true;
    loader.meter = meter;
    loadingBG.object().setActive(false);
    loader.loadingBG = loadingBG.object();
}

}  // namespace scenes::battle
