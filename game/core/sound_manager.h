#pragma once
// The two sound players of the whole run: numbered click sounds, the typing sound and the music
// (SoundManager), and effects chosen by name (MBG_SoundManager). Both keep their first copy across
// scene loads; copies in later scenes drop themselves.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

class SoundManager : public engine::Component {
public:
    inline static engine::Handle<SoundManager> Instance;

    engine::Handle<engine::AudioSource> musicAudioSource;
    engine::Handle<engine::AudioSource> buttonClick;
    engine::Handle<engine::AudioSource> TypingSource;
    engine::Handle<engine::AudioSource> GenericAudioSource;
    std::vector<engine::SoundClip> clip;  ///< click sounds by number
    bool ActiveSound = true;

    ENGINE_INSPECT(SoundManager, musicAudioSource, buttonClick, TypingSource, GenericAudioSource, clip,
                   ActiveSound)
    ENGINE_METHODS(SoundManager, playClickSound, playTypingSound, MusicStatus, PlayMusicPlay, StopMusicPlay,
                   ClickSoundPlay, ClickMusicPlay)

    void playClickSound(int id);
    void PlayGenericAudio(const engine::SoundClip& clip);
    void playTypingSound();
    void MusicStatus(bool state);
    void PlayMusicPlay();  ///< music volume 0.17
    void StopMusicPlay();  ///< music volume 0
    void ClickSoundPlay();
    void ClickMusicPlay();

    static constexpr float kMusicVolume = 0.17f;

protected:
    void awake() override;
};

/// Plays click sound `id` through the live click-sound player; an error when there is none.
void playClickSound(engine::World& world, int id);

struct MBG_Sound {
    std::string name;
    engine::SoundClip clip;
    engine::Handle<engine::AudioSource> audio;  ///< made for this entry when the player wakes
    ENGINE_RECORD(name, clip, audio)
};

class MBG_SoundManager : public engine::Component {
public:
    inline static engine::Handle<MBG_SoundManager> instance;

    std::vector<MBG_Sound> sounds;

    ENGINE_INSPECT(MBG_SoundManager, sounds)
    ENGINE_METHODS(MBG_SoundManager, spin_WPlay)

    /// Plays the first entry named exactly `name`; nothing when none is.
    void spin_WPlay(const std::string& name);

protected:
    void awake() override;
};

/// Plays a named sound through the live named-sound player; an error when there is none.
void playNamedSound(engine::World& world, const std::string& name);

}  // namespace game
