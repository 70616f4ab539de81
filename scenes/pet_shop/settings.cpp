// The pause screen with the settings: look sensitivity, and the sound and music switches whose icons
// the controller swaps.
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {
// One switch: element 0 is the "off" icon, element 1 the "on" icon; tapping either asks for the other.
void soundSwitch(Shop& shop, engine::Object& parent, const char* name, float y, const char* on,
                 const char* off, bool startsOn, std::vector<engine::Handle<engine::Object>>& icons) {
    ui::text(parent, std::string(name) + "Label", {ui::kCentre, {-180, y}, {300, 70}}, name, 38,
             engine::TextAlign::Left);
    engine::Handle<game::GameManager> gm(shop.gm);
    auto& offIcon = ui::button(parent, std::string(name) + "Off", {ui::kCentre, {150, y}, {160, 70}}, "Off",
                               {0.5f, 0.5f, 0.5f, 1});
    auto& onIcon = ui::button(parent, std::string(name) + "On", {ui::kCentre, {150, y}, {160, 70}}, "On");
    std::string turnOn = on, turnOff = off;
    offIcon.onClick.addListener([gm, turnOn] {
        if (gm) gm->SoundHanle(turnOn);
    });
    onIcon.onClick.addListener([gm, turnOff] {
        if (gm) gm->SoundHanle(turnOff);
    });
    offIcon.object().setActive(!startsOn);
    onIcon.object().setActive(startsOn);
    icons = {offIcon.object(), onIcon.object()};
}
}  // namespace

void buildSettings(Shop& shop) {
    game::GameManager& gm = shop.gm;
    engine::Handle<game::GameManager> controller(gm);
    auto& pause = ui::panel(shop.panels, "PauseScreen", {900, 720}, false);
    gm.PauseScreen = pause;
    ui::text(pause, "Title", {ui::kTop, {0, -50}, {800, 60}}, "Paused", 48);

    ui::text(pause, "SensitivityLabel", {ui::kCentre, {-180, 180}, {300, 70}}, "Look speed", 38,
             engine::TextAlign::Left);
    gm.SenstivitySlider =
        ui::slider(pause, "SensitivitySlider", {ui::kCentre, {150, 180}, {320, 36}}, 0.1f, 5, 1);
    // The game starts with sound on and music off until the settings say otherwise.
    soundSwitch(shop, pause, "Sound", 80, "soundOn", "soundOff", true, gm.SoundOnOff);
    soundSwitch(shop, pause, "Music", -20, "MusicOn", "MusicOff", false, gm.MusicOnOff);

    ui::button(pause, "Resume", {ui::kBottom, {-280, 40}, {240, 90}, {0.5f, 0}}, "Resume")
        .onClick.addListener(controller, &game::GameManager::ResumeBtn);
    ui::button(pause, "Restart", {ui::kBottom, {0, 40}, {240, 90}, {0.5f, 0}}, "Restart")
        .onClick.addListener(controller, &game::GameManager::restart);
    ui::button(pause, "Menu", {ui::kBottom, {280, 40}, {240, 90}, {0.5f, 0}}, "Menu")
        .onClick.addListener(controller, &game::GameManager::LoadScene);
}

}  // namespace scenes::pet_shop
