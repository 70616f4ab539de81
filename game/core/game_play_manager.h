#pragma once
// The in-game settings: the sound and music ticks, saved as "Sound" and "Music". Sound switches the
// level's own audio source and the click sounds; music sets the music's volume.
#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

class GamePlayManager : public engine::Component {
public:
    engine::Handle<engine::Object> settingPanel;
    engine::Handle<engine::Object> soundTick, soundunTick, musicTickCheck, musicUntickCheck;
    bool sound = true;
    bool music = true;
    engine::Handle<engine::AudioSource> audioSource;  ///< of the object tagged "LevelManager"

    ENGINE_INSPECT(GamePlayManager, settingPanel, soundTick, soundunTick, musicTickCheck, musicUntickCheck,
                   sound, music, audioSource)
    ENGINE_METHODS(GamePlayManager, SettingBtn, CrossSettingPanelBtn, SoundBtn, MusicBtnOn, MusicBtnOFF)

    void SettingBtn();
    void CrossSettingPanelBtn();
    void SoundBtn();
    void MusicBtnOn();
    void MusicBtnOFF();

protected:
    void start() override;

private:
    void applySound();
    engine::Routine ApplyMusic();
};

}  // namespace game
