#pragma once
// The menu scene: its panels (one shown at a time), the sound and music switches, the two web links,
// starting over, and the loading screen into the shop.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class UiMenu : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Screens;
    engine::Handle<engine::Object> PlayBtn;
    engine::Handle<engine::Object> LoadingPanel;
    engine::Handle<engine::Text> loadtext;
    std::string privacyPolicyLink;
    std::string rateusLink;
    std::vector<engine::Handle<engine::Object>> SoundOnOff;  ///< [0] off icon, [1] on icon
    std::vector<engine::Handle<engine::Object>> MusicOnOff;
    engine::Handle<engine::Text> playText;  ///< "Continue" over a saved game, else "Play"

    ENGINE_INSPECT(UiMenu, Screens, PlayBtn, LoadingPanel, loadtext, privacyPolicyLink, rateusLink,
                   SoundOnOff, MusicOnOff, playText)
    ENGINE_METHODS(UiMenu, gotoPanel, RateUsLink, PrivacyPolicyLink, SoundHanle, playClickSound,
                   ResetProgress, loadScene, QuitGame)

    void gotoPanel(int id);
    void RateUsLink();
    void PrivacyPolicyLink();
    void SoundHanle(const std::string& name);
    void playClickSound(int id);
    void ResetProgress();
    void loadScene();
    void QuitGame();

    static constexpr float kSkyDegreesPerSecond = 0.6f;

protected:
    void start() override;
    void update() override;

private:
    engine::Routine Loading();
    void switchPair(const std::vector<engine::Handle<engine::Object>>& pair, const char* field, bool on);
};

/// The loading text at a load progress of 0..1: " 90%".
std::string loadingText(float progress);

}  // namespace game
