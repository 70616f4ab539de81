// The pause screen with the in-game settings: look sensitivity (saved, so the menu's setting carries
// over), and the sound and music ticks of the GamePlayManager.
#include "engine/state/store.h"
#include "game/core/game_play_manager.h"
#include "game/core/saved_keys.h"
#include "scenes/front_end.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

void buildSettings(Shop& shop) {
    game::GameManager& gm = shop.gm;
    engine::Handle<game::GameManager> controller(gm);
    auto& pause = ui::panel(shop.panels, "PauseScreen", {900, 720}, false);
    gm.PauseScreen = pause;
    ui::text(pause, "Title", {ui::kTop, {0, -50}, {800, 60}}, "Paused", 48);

    ui::text(pause, "SensitivityLabel", {ui::kCentre, {-180, 180}, {300, 70}}, "Look speed", 38,
             engine::TextAlign::Left);
    engine::World* w = &shop.world;
    // The slider runs from 0.1 to 5, so the look speed cannot be set to zero, and it starts at the
    // stored value, or at 1 if none is stored.
    gm.SenstivitySlider = ui::slider(pause, "SensitivitySlider", {ui::kCentre, {150, 180}, {320, 36}}, 0.1f,
                                     5, w->service<engine::Store>().getFloat(game::keys::Sensitivity, 1));
    // Each change is written at once under the key read above. The lambda copies the world
    // pointer, so it does not depend on the Shop living on, but the world must outlive the slider.
    gm.SenstivitySlider->onValueChanged.addListener(
        [w](float value) { w->service<engine::Store>().setFloat(game::keys::Sensitivity, value); });

    // The ticks show what the saved settings say once the settings apply them on the first frame.
    auto& settings = shop.world.spawn<game::GamePlayManager>("GamePlayManager");
    engine::Handle<game::GamePlayManager> self(settings);
    // This is the same object as gm.PauseScreen, so hiding it through either manager hides it for
    // both.
    settings.settingPanel = pause;
    front_end::SwitchIcons sound = front_end::settingSwitch(pause, "Sound", "Sound", 80, true);
    front_end::SwitchIcons music = front_end::settingSwitch(pause, "Music", "Music", -20, true);
    settings.soundunTick = *sound.off;
    settings.soundTick = *sound.on;
    settings.musicUntickCheck = *music.off;
    settings.musicTickCheck = *music.on;
    // Both sound icons call the same SoundBtn, which is not told which one was clicked; music has
    // a separate method for each icon. Every icon must carry a Button, as the result of get is
    // used unchecked.
    for (engine::Object* icon : {sound.off, sound.on})
        icon->get<engine::Button>()->onClick.addListener(self, &game::GamePlayManager::SoundBtn);
    music.off->get<engine::Button>()->onClick.addListener(self, &game::GamePlayManager::MusicBtnOn);
    music.on->get<engine::Button>()->onClick.addListener(self, &game::GamePlayManager::MusicBtnOFF);
    // GameManager gets the same icons as pairs, with off at index 0 and on at index 1.
    gm.SoundOnOff = {*sound.off, *sound.on};
    gm.MusicOnOff = {*music.off, *music.on};

    // Three buttons 240 wide with centres 280 apart leave gaps of 40 and span 800 of the panel's
    // 900.
    ui::button(pause, "Resume", {ui::kBottom, {-280, 40}, {240, 90}, {0.5f, 0}}, "Resume")
        .onClick.addListener(controller, &game::GameManager::ResumeBtn);
    ui::button(pause, "Restart", {ui::kBottom, {0, 40}, {240, 90}, {0.5f, 0}}, "Restart")
        .onClick.addListener(controller, &game::GameManager::restart);
    ui::button(pause, "Menu", {ui::kBottom, {280, 40}, {240, 90}, {0.5f, 0}}, "Menu")
        .onClick.addListener(controller, &game::GameManager::LoadScene);
}

}  // namespace scenes::pet_shop
