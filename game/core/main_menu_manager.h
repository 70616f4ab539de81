#pragma once
// The second menu: play or start a new game through the loading screen, the saved sound and music
// ticks, the settings panel and the cash on show.
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class MainMenuManager : public engine::Component {
public:
    engine::Handle<engine::Object> settingPanel;
    engine::Handle<engine::Object> playBtn;
    float cashMoney = 0;
    engine::Handle<engine::Text> coins;
    bool sound = true;
    bool music = true;
    engine::Handle<engine::Object> soundTick, soundunTick, musicTickCheck, musicUntickCheck;

    ENGINE_INSPECT(MainMenuManager, settingPanel, playBtn, cashMoney, coins, sound, music, soundTick,
                   soundunTick, musicTickCheck, musicUntickCheck)
    ENGINE_METHODS(MainMenuManager, SettingBtn, CrossSettingPanelBtn, PlayBtnClick, Home, QuitGame, NewGame,
                   SoundBtn, MusicBtn)

    void SettingBtn();
    void CrossSettingPanelBtn();
    void PlayBtnClick();
    void Home();
    void QuitGame();
    void NewGame();
    void SoundBtn();
    void MusicBtn();

    static constexpr float kStartingCash = 5000;

protected:
    void start() override;

private:
    void showTicks();
};

}  // namespace game
