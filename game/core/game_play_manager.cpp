#include "game/core/game_play_manager.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
void show(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void GamePlayManager::start() {
    world().service<engine::Platform>().services().setKeepScreenAwake(true);
    auto& store = world().service<engine::Store>();
    if (!store.has(keys::Music)) store.setInt(keys::Music, 1);
    if (engine::Object* level = world().findWithTag("LevelManager"))
        audioSource = engine::Handle<engine::AudioSource>(level->get<engine::AudioSource>());
    // A missing "Sound" is on, as every other reader takes it.
    sound = store.getInt(keys::Sound, 1) == 1;
    applySound();
    startRoutine("ApplyMusic", ApplyMusic());
}

engine::Routine GamePlayManager::ApplyMusic() {
    // A frame later, so the saved choice wins over the music volume the scene sets as it starts.
    co_await engine::NextFrame{};
    if (world().service<engine::Store>().getInt(keys::Music) == 1) {
        MusicBtnOn();
    } else {
        MusicBtnOFF();
    }
}

void GamePlayManager::applySound() {
    show(soundTick, sound);
    show(soundunTick, !sound);
    if (engine::AudioSource* a = audioSource.get()) a->setEnabled(sound);
    if (SoundManager* s = SoundManager::Instance.get()) s->ActiveSound = sound;
}

void GamePlayManager::SettingBtn() { show(settingPanel, true); }
void GamePlayManager::CrossSettingPanelBtn() { show(settingPanel, false); }

void GamePlayManager::SoundBtn() {
    sound = !sound;
    applySound();
    world().service<engine::Store>().setInt(keys::Sound, sound ? 1 : 0);
}

void GamePlayManager::MusicBtnOn() {
    show(musicTickCheck, true);
    show(musicUntickCheck, false);
    music = true;
    world().service<engine::Store>().setInt(keys::Music, 1);
    // Ticked means heard: the music comes back at its volume, and starts if nothing plays it yet.
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->PlayMusicPlay();
        if (s->musicAudioSource && !s->musicAudioSource->isPlaying()) s->MusicStatus(true);
    }
}

void GamePlayManager::MusicBtnOFF() {
    if (SoundManager* s = SoundManager::Instance.get()) s->StopMusicPlay();
    show(musicTickCheck, false);
    show(musicUntickCheck, true);
    music = false;
    world().service<engine::Store>().setInt(keys::Music, 0);
}

}  // namespace game
