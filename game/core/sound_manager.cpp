/*
 * Plays the game's sounds through two components, each reached through a static handle that its
 * awake passes to keepFirstInstance. The free functions look up that handle and log an error when
 * it is empty, so a caller needs no player of its own. ActiveSound silences clicks, generic clips
 * and typing, while music and the named effects do not look at it.
 */
#include "game/core/sound_manager.h"

#include "engine/core/world.h"
#include "game/core/persistent.h"

namespace game {

void SoundManager::awake() { keepFirstInstance(*this, Instance); }

void SoundManager::playClickSound(int id) {
    if (!ActiveSound) return;
    // The sign is tested before the cast to size_t below, where a negative id would become a huge
    // index. With 4 clips, ids 0 to 3 play, while -1 and 4 are logged.
    if (id < 0 || id >= static_cast<int>(clip.size())) {
        world().log().error("SoundManager has no click sound " + std::to_string(id));
        return;
    }
    if (!buttonClick) {
        world().log().error("SoundManager has no buttonClick source");
        return;
    }
    buttonClick->playOneShot(clip[static_cast<size_t>(id)]);
}

void SoundManager::PlayGenericAudio(const engine::SoundClip& sound) {
    if (!ActiveSound) return;
    if (!GenericAudioSource) {
        world().log().error("SoundManager has no GenericAudioSource");
        return;
    }
    GenericAudioSource->playOneShot(sound);
}

void SoundManager::playTypingSound() {
    if (ActiveSound && TypingSource) TypingSource->play();
}

void SoundManager::MusicStatus(bool state) {
    if (!musicAudioSource) return;
    if (state) {
        musicAudioSource->play();
    } else {
        musicAudioSource->stop();
    }
}

// Changes the volume alone; starting and stopping playback is left to MusicStatus, so both calls
// are needed to hear music that was stopped and muted.
void SoundManager::PlayMusicPlay() {
    if (musicAudioSource) musicAudioSource->volume = kMusicVolume;
}

void SoundManager::StopMusicPlay() {
    if (musicAudioSource) musicAudioSource->volume = 0;
}

void SoundManager::ClickSoundPlay() { world().log().info("click play sound"); }

void SoundManager::ClickMusicPlay() { world().log().info("click music sound"); }

void playClickSound(engine::World& world, int id) {
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->playClickSound(id);
    } else {
        world.log().error("no SoundManager to play click sound " + std::to_string(id));
    }
}

void MBG_SoundManager::awake() {
    // A copy that is not kept leaves here, before any audio sources are added for it.
    if (!keepFirstInstance(*this, instance)) return;
    for (MBG_Sound& entry : sounds) {
        // Each entry gets a source of its own, so starting one effect does not take over the
        // source of another.
        auto& source = object().add<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = entry.clip;
        entry.audio = engine::Handle<engine::AudioSource>(source);
    }
}

void MBG_SoundManager::spin_WPlay(const std::string& name) {
    for (MBG_Sound& entry : sounds) {
        if (entry.name != name) continue;
        if (entry.audio) entry.audio->play();
        // The search ends at the first match even if its source is gone, so a later entry with the
        // same name is not reached.
        return;
    }
}

void playNamedSound(engine::World& world, const std::string& name) {
    if (MBG_SoundManager* s = MBG_SoundManager::instance.get()) {
        s->spin_WPlay(name);
    } else {
        world.log().error("no MBG_SoundManager to play '" + name + "'");
    }
}

}  // namespace game
