#pragma once
// Handing the view to another camera and back: the player's controls and look rays go off while a
// close-up shows, and come back when it ends.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "game/core/camera_manager.h"
#include "game/core/player_controller.h"

namespace game {

class FocusController : public engine::Component {
public:
    inline static engine::Handle<FocusController> Instance;

    engine::Handle<engine::Object> RigCanvas, controlsPanel;
    engine::Handle<PlayerController> Fp;
    engine::Handle<engine::Component> OD;  ///< the player's look-ray component

    ENGINE_INSPECT(FocusController, RigCanvas, controlsPanel, Fp, OD)
    ENGINE_METHODS(FocusController, StartingFocusing, StartingFocus, EndingFocus)

    /// The counter view starts: hide the controls panel, switch the player and the look rays off.
    void StartingFocusing();
    /// A display is focused: hide the rig canvas, switch the player and the look rays off.
    void StartingFocus();
    void EndingFocus();

protected:
    void awake() override { Instance = engine::handleOf(*this); }

private:
    void switchPlayer(bool on);
};

/// A timed close-up: after StartDelay the virtual camera takes over for FocusTimer seconds.
class CameraFocus : public engine::Component {
public:
    float FocusTimer = 5;
    int Priority = 11;
    engine::Handle<engine::Object> ControlsCanvas;
    engine::Handle<CameraManager> Cm;
    engine::Handle<engine::Component> OD;
    bool OffControls = true, OnControls = true;
    float StartDelay = 0, StartEventDelay = 0, EndEventDelay = 0;
    bool EndManually = false;
    engine::Handle<engine::VirtualCamera> VirtualCameraFocus;
    bool DisableAtEnd = true;
    engine::Event<> On_VirtualCameraFocus_Start, On_VirtualCameraFocus_End;

    ENGINE_INSPECT(CameraFocus, FocusTimer, Priority, ControlsCanvas, Cm, OD, OffControls, OnControls,
                   StartDelay, StartEventDelay, EndEventDelay, EndManually, VirtualCameraFocus, DisableAtEnd)
    ENGINE_METHODS(CameraFocus, Focus, FocusEnd)

    void Focus();
    void FocusEnd();

    static constexpr float kSettle = 0.1f;  ///< extra wait after FocusTimer

private:
    engine::Routine Focusing();
    engine::Routine Ending();
    void setCamera(bool on, int priority);
    void setControls(bool on);
};

}  // namespace game
