// The autopilot's battle of the day: from the shop's pause screen into the wheel battle, one fight at
// the current level, the prize claimed on a win, and back to the shop through the battle's own buttons.
#include "game/core/scene_names.h"
#include "sim/bot/autopilot.h"

namespace bot {

namespace {

/// Steps until the scene is the active one and has run a moment.
bool waitForScene(ShopPlayer& p, const std::string& scene, float seconds = 10) {
    for (float t = 0; t < seconds && p.w->activeScene() != scene; t += 0.1f) p.w.run(0.1f, kDt);
    if (p.w->activeScene() != scene) {
        p.fail("the scene " + scene + " did not load");
        return false;
    }
    p.w.run(0.3f, kDt);
    return true;
}

bool waitShown(ShopPlayer& p, const std::string& path, float seconds) {
    for (float t = 0; t < seconds && !p.shown(path); t += 0.25f) p.w.run(0.25f, kDt);
    return p.shown(path);
}

/// The start screen's buttons come up once its loading bar has filled and gone.
bool startScreenReady(ShopPlayer& p) {
    for (float t = 0; t < 10 && p.shown("StartScreen/LoadingBG"); t += 0.25f) p.w.run(0.25f, kDt);
    return !p.shown("StartScreen/LoadingBG");
}

}  // namespace

void Autopilot::playABattle() {
    if (!p_.tap("HUD/PauseButton") || !p_.tap("Panels/PauseScreen/WheelBattle")) return;
    if (!waitForScene(p_, "spin_Start") || !startScreenReady(p_)) return;
    p_.tap("StartScreen/Play");
    if (!waitForScene(p_, game::scene_names::spin_GamePlay)) return;
    p_.tap("Screens/InGame/Fight");
    for (float t = 0; t < 90 && !p_.shown("Screens/WinPanel") && !p_.shown("Screens/LosePanel"); t += 0.25f)
        p_.w.run(0.25f, kDt);
    if (p_.shown("Screens/WinPanel")) {
        ++battlesWon_;
        if (waitShown(p_, "Screens/WinPanel/Claim", 5)) p_.tap("Screens/WinPanel/Claim");
        p_.w.run(0.5f, kDt);
        p_.tap("Screens/WinPanel/Next");
    } else if (p_.shown("Screens/LosePanel")) {
        p_.tap("Screens/LosePanel/Retry");
    } else {
        p_.fail("the battle did not end");
        return;
    }
    // The next fight's grid: its settings lead back to the start screen, and that to the shop.
    p_.w.run(1.5f, kDt);
    if (!waitForScene(p_, game::scene_names::spin_GamePlay)) return;
    p_.tap("Screens/InGame/Settings");
    p_.tap("Screens/SettingPanel/Leave");
    if (!waitForScene(p_, "spin_Start") || !startScreenReady(p_)) return;
    p_.tap("StartScreen/BackToShop");
    waitForScene(p_, game::scene_names::PetShop);
    p_.w.run(1, kDt);
}

}  // namespace bot
