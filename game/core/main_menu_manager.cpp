/*
 * Drives the menu from the store: start fills in missing sound, music and cash entries, then reads
 * them back into the fields and widgets. The two toggles flip a field, redraw the ticks and save
 * the new value at once. Playing and going home both switch scenes through startLoading.
 */
#include "game/core/main_menu_manager.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "game/core/loading_manager.h"
#include "game/core/saved_game.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_names.h"

namespace game {

namespace {
void show(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void MainMenuManager::start() {
    auto& store = world().service<engine::Store>();
    if (store.has(keys::StoreName) && playBtn) playBtn->setActive(true);
    if (!store.has(keys::Music)) store.setInt(keys::Music, 1);
    if (!store.has(keys::Sound)) store.setInt(keys::Sound, 1);
    // The flag counts as on only when it is exactly 1; another stored number shows as off.
    sound = store.getInt(keys::Sound) == 1;
    music = store.getInt(keys::Music) == 1;
    showTicks();
    // The starting cash is written as well as shown, so later readers of the key find 5000 and not
    // a missing entry. Existing cash is left alone, even at 0.
    if (!store.has(keys::Cash)) store.setFloat(keys::Cash, kStartingCash);
    cashMoney = store.getFloat(keys::Cash);
    if (coins) coins->text = "$" + engine::format::general(cashMoney);
}

void MainMenuManager::showTicks() {
    show(soundTick, sound);
    show(soundunTick, !sound);
    show(musicTickCheck, music);
    show(musicUntickCheck, !music);
}

void MainMenuManager::SettingBtn() { show(settingPanel, true); }
void MainMenuManager::CrossSettingPanelBtn() { show(settingPanel, false); }

void MainMenuManager::PlayBtnClick() {
    show(playBtn, false);
    startLoading(world(), scene_names::GamePlay);
}

void MainMenuManager::Home() { startLoading(world(), scene_names::MainMenu); }

void MainMenuManager::QuitGame() { world().service<engine::Platform>().services().requestQuit(); }

void MainMenuManager::NewGame() {
    // The erase must come before the load, so that the game scene does not wake on the old save.
    eraseSavedGame(world());
    PlayBtnClick();
}

void MainMenuManager::SoundBtn() {
    sound = !sound;
    showTicks();
    world().service<engine::Store>().setInt(keys::Sound, sound ? 1 : 0);
}

void MainMenuManager::MusicBtn() {
    music = !music;
    showTicks();
    world().service<engine::Store>().setInt(keys::Music, music ? 1 : 0);
}

}  // namespace game
