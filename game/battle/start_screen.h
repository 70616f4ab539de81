#pragma once
// The battle's start screen with its loading bar, and the settings panel of the battle scene.
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class MiniBoss_Scontroller;

class levelloder : public engine::Component {
public:
    engine::Handle<engine::Image> meter;  ///< fill of the loading bar
    engine::Handle<engine::Object> loadingBG, loadingImg, playBtn, logo, settingBtn, coinsBg;
    bool isLoaded = false;
    ENGINE_INSPECT(levelloder, meter, loadingBG, loadingImg, playBtn, logo, settingBtn, coinsBg, isLoaded)
    ENGINE_METHODS(levelloder, spin_WPlayGame, spin_WBackToShop)

    static constexpr float kStep = 0.005f;
    static constexpr float kStepSeconds = 0.01f;

    /// The play button: the loading picture replaces the menu and the battle scene loads.
    void spin_WPlayGame();
    /// The way back to the shop.
    void spin_WBackToShop();

protected:
    void start() override;

private:
    engine::Routine load();
};

class MBG_Setting : public engine::Component {
public:
    /// Toggle buttons: child 0 is the "on" picture, child 1 the "off" one.
    engine::Handle<engine::Object> btn_vibra, btn_snd;
    engine::Handle<MiniBoss_Scontroller> gamecontroller_script;
    ENGINE_INSPECT(MBG_Setting, btn_vibra, btn_snd, gamecontroller_script)
    ENGINE_METHODS(MBG_Setting, spin_Wload_details, spin_Wbtn_sound, spin_Wbtn_vibration, spin_Wbtn_close)

    void spin_Wload_details();
    void spin_Wbtn_sound();
    void spin_Wbtn_vibration();
    /// Closes the panel; dragging and combat go on unless the battle was already decided.
    void spin_Wbtn_close();

protected:
    void start() override;

private:
    void toggle(engine::Object* button, std::string_view key);
};

/// Shows child 0 when `on`, child 1 otherwise.
void showToggle(engine::Object* button, bool on);

}  // namespace game
