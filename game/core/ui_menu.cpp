/*
 * Drives the menu: buttons call the public methods, which switch panels, save the sound and music
 * choices and open links through the platform services. The choices go both to the live
 * SoundManager, if there is one, and to the store, so they are kept even when no player exists.
 * Play and reset both end in loadScene, which hides the panels and leaves the Loading routine to
 * report progress until the shop takes over.
 */
#include "game/core/ui_menu.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/sky.h"
#include "engine/state/store.h"
#include "game/core/saved_game.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_names.h"
#include "game/core/sound_manager.h"

namespace game {

// The cast drops the fraction, so 0.5 gives " 50%" and 0.999 still reads " 99%"; " 100%" appears
// only at a full 1.
std::string loadingText(float progress) {
    return " " + std::to_string(static_cast<int>(progress * 100)) + "%";
}

void UiMenu::start() {
    world().setTimeScale(1);
    if (engine::Text* t = playText.get())
        t->text = world().service<engine::Store>().has(keys::tuts) ? "Continue" : "Play";
}

void UiMenu::update() {
    // The angle comes from the total running time, not from a per-frame step, so it does not
    // depend on frame rate: after 100 seconds it is 60 degrees.
    if (auto& sky = world().service<engine::Sky>().material)
        sky->setFloat("_Rotation", static_cast<float>(world().time().time) * kSkyDegreesPerSecond);
}

void UiMenu::gotoPanel(int id) {
    if (id < 0 || id >= static_cast<int>(Screens.size()) || !Screens[static_cast<size_t>(id)]) {
        world().log().error("UiMenu has no panel " + std::to_string(id));
        return;
    }
    engine::Object& target = *Screens[static_cast<size_t>(id)];
    // A panel that is already active is left alone, which also leaves the other panels as they
    // are.
    if (target.activeSelf()) return;
    for (auto& screen : Screens)
        if (screen) screen->setActive(false);
    target.setActive(true);
}

void UiMenu::RateUsLink() {
    world().log().info("RateUsLink");
    world().service<engine::Platform>().services().openUrl(rateusLink);
}

void UiMenu::PrivacyPolicyLink() {
    world().log().info("PrivacyPolicyLink");
    world().service<engine::Platform>().services().openUrl(privacyPolicyLink);
}

void UiMenu::switchPair(const std::vector<engine::Handle<engine::Object>>& pair, const char* field, bool on) {
    // Both icons are checked before either is touched, so a half-filled pair is never left showing
    // a mixed state. The caller still applies and saves the choice after the error.
    if (pair.size() < 2 || !pair[0] || !pair[1]) {
        world().log().error(std::string("UiMenu's ") + field + " needs two icons");
        return;
    }
    pair[0]->setActive(!on);
    pair[1]->setActive(on);
}

// The name carries both the setting and its new value; a name other than these four does nothing.
void UiMenu::SoundHanle(const std::string& name) {
    SoundManager* sounds = SoundManager::Instance.get();
    if (name == "soundOn" || name == "soundOff") {
        bool on = name == "soundOn";
        switchPair(SoundOnOff, "SoundOnOff", on);
        if (sounds) sounds->ActiveSound = on;
        // Kept for the shop's own settings, which apply the saved choice when it starts.
        world().service<engine::Store>().setInt(keys::Sound, on ? 1 : 0);
    } else if (name == "MusicOn" || name == "MusicOff") {
        bool on = name == "MusicOn";
        switchPair(MusicOnOff, "MusicOnOff", on);
        // Saved before the test for a live player, so the choice survives when there is none.
        world().service<engine::Store>().setInt(keys::Music, on ? 1 : 0);
        if (!sounds) return;
        // Switched on, the music is heard: the shop may have left its volume at 0.
        if (on) sounds->PlayMusicPlay();
        sounds->MusicStatus(on);
    }
}

void UiMenu::playClickSound(int id) { game::playClickSound(world(), id); }

void UiMenu::ResetProgress() {
    // The save is erased before the load begins, so the shop does not start while the old progress
    // is being removed.
    eraseSavedGame(world());
    loadScene();
}

void UiMenu::loadScene() {
    for (auto& screen : Screens)
        if (screen) screen->setActive(false);
    if (LoadingPanel) LoadingPanel->setActive(true);
    // Stopping the earlier routine keeps a single one writing to loadtext when the load is asked
    // for again.
    stopRoutine("Loading");
    startRoutine("Loading", Loading());
}

engine::Routine UiMenu::Loading() {
    auto load = world().loadSceneAsync(scene_names::PetShop);
    // Tested before load is read, since the loop below relies on a load that really began.
    if (!world().hasScene(scene_names::PetShop)) co_return;  // the load logged why
    while (!load->isDone) {
        if (loadtext) loadtext->text = loadingText(load->progress);
        co_await engine::NextFrame{};
    }
}

void UiMenu::QuitGame() {
    world().log().info("Quit");
    world().service<engine::Platform>().services().requestQuit();
}

}  // namespace game
