/*
 * Switches the player's controls, look component and panels off for a close-up and on again after
 * it. FocusController does so at once, when called. CameraFocus works through two routines: one
 * brings its virtual camera up and, unless the end is manual, takes it down again, and the other
 * ends the close-up on request.
 */
#include "game/core/focus_controller.h"

#include "engine/core/world.h"
#include "game/core/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_controller.h"

namespace game {

namespace {
template <class T>
void switchOn(const engine::Handle<T>& c, bool on) {
    if (T* comp = c.get()) comp->setEnabled(on);
}
}  // namespace

void FocusController::switchPlayer(bool on) {
    switchOn(Fp, on);
    switchOn(OD, on);
}

void FocusController::StartingFocusing() {
    setActive(controlsPanel, false);
    switchPlayer(false);
}

void FocusController::StartingFocus() {
    setActive(RigCanvas, false);
    switchPlayer(false);
}

// Restores both panels whichever of the two starts came before, so one ending serves both.
void FocusController::EndingFocus() {
    setActive(controlsPanel, true);
    setActive(RigCanvas, true);
    switchPlayer(true);
}

void CameraFocus::Focus() { startRoutine("Focus", Focusing()); }

void CameraFocus::FocusEnd() { startRoutine("FocusEnd", Ending()); }

void CameraFocus::setCamera(bool on, int priority) {
    engine::VirtualCamera* cam = VirtualCameraFocus.get();
    if (!cam) {
        world().log().error("CameraFocus on '" + object().name() + "' has no VirtualCameraFocus");
        return;
    }
    cam->setPriority(priority);
    cam->object().setActive(on);
}

void CameraFocus::setControls(bool on) {
    setActive(ControlsCanvas, on);
    switchOn(Cm, on);
    switchOn(OD, on);
}

engine::Routine CameraFocus::Focusing() {
    co_await engine::Wait{StartDelay};
    // The main camera must stop copying the player's eye while another camera has the view.
    if (CameraManager* cm = CameraManager::Instance.get()) cm->active_follow = false;
    setCamera(true, Priority);
    if (OffControls) setControls(false);
    co_await engine::Wait{StartEventDelay};
    On_VirtualCameraFocus_Start.invoke();
    co_await engine::Wait{FocusTimer};
    co_await engine::Wait{kSettle};
    // With a manual end the virtual camera stays up and the end event waits until FocusEnd is
    // called.
    if (EndManually) co_return;
    setCamera(false, 0);
    co_await engine::Wait{EndEventDelay};
    On_VirtualCameraFocus_End.invoke();
}

engine::Routine CameraFocus::Ending() {
    setCamera(false, 0);
    co_await engine::Wait{EndEventDelay};
    On_VirtualCameraFocus_End.invoke();
    if (OnControls) setControls(true);
    // Switching off its own object comes last, after the listeners have run and the controls are
    // back.
    if (DisableAtEnd) object().setActive(false);
}

}  // namespace game
