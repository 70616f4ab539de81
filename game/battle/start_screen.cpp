/*
 * Drives the start screen and the settings panel: a loading bar filled by a timed routine, buttons
 * that switch scenes, and sound and vibration toggles kept in saved settings. The bar runs on its
 * own clock and measures no real loading; the scene loads begin when a button calls them. The
 * panel reads the saved values at start, and each toggle writes the new value before redrawing its
 * own button.
 */
#include "game/battle/start_screen.h"

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/squad.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

void setActive(const engine::Handle<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void levelloder::start() {
    if (!isLoaded) {
        setActive(loadingBG, true);
        isLoaded = true;
    }
    if (meter) meter->setFillAmount(0);
    startRoutine("load", load());
}

engine::Routine levelloder::load() {
    // At 0.005 per 0.01 second wait, filling from 0 to 1 takes about 200 rounds, so the background
    // stays up for at least some two seconds.
    float fill = 0;
    while (fill < 1) {
        fill += kStep;
        if (meter) meter->setFillAmount(fill);
        co_await engine::Wait{kStepSeconds};
    }
    setActive(loadingBG, false);
}

void levelloder::spin_WPlayGame() {
    setActive(loadingImg, true);
    for (auto* o : {&playBtn, &logo, &settingBtn, &coinsBg}) setActive(*o, false);
    world().loadSceneAsync(kBattleScene);
}

void levelloder::spin_WBackToShop() {
    battleSound(world(), "button");
    world().loadSceneAsync("PetShop");
}

void showToggle(engine::Object* button, bool on) {
    if (!button || button->childCount() < 2) return;
    button->child(0)->setActive(on);
    button->child(1)->setActive(!on);
}

void MBG_Setting::start() {
    if (!gamecontroller_script) gamecontroller_script = MiniBoss_Scontroller::Instance;
    spin_Wload_details();
}

void MBG_Setting::spin_Wload_details() {
    auto& store = world().service<engine::Store>();
    showToggle(btn_snd.get(), store.getInt(keys::sound) == 1);
    showToggle(btn_vibra.get(), store.getInt(keys::vibration) == 1);
}

void MBG_Setting::toggle(engine::Object* button, std::string_view key) {
    battleVibrate(world());
    battleSound(world(), "button");
    // Just a stored 1 counts as on; whatever else is stored flips to 1.
    int now = battleInt(world(), key) == 1 ? 0 : 1;
    setBattleInt(world(), key, now);
    showToggle(button, now == 1);
}

void MBG_Setting::spin_Wbtn_sound() { toggle(btn_snd.get(), keys::sound); }
void MBG_Setting::spin_Wbtn_vibration() { toggle(btn_vibra.get(), keys::vibration); }

void MBG_Setting::spin_Wbtn_close() {
    if (auto* c = gamecontroller_script.get(); c && !c->battle_decided) c->game_run = true;
    object().setActive(false);
}

}  // namespace game
