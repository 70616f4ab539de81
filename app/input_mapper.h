#pragma once
// Turns SDL events into the engine's input snapshot:
//   W A S D / arrows -> axes "Horizontal", "Vertical";   mouse motion while locked -> "Mouse X", "Mouse Y";
//   C -> "Crouch", G -> "Drop", Space -> "Jump", Esc -> "Pause" (and frees the pointer), Tab frees the
//   pointer; the left mouse button while locked -> "Interact" (or the UI under the crosshair);
//   every key by its SDL name as a key ("W", "Return", "Backspace", ...); typed text;
//   the left mouse button as touch 0 (UI routing takes it from there), fingers as touches 1, 2, ...
// The pointer is locked by a click into the 3D view and freed by Esc or focus loss. Once the game has
// asked for a lock or a free pointer (Input::setPointerLocked) it decides: each request locks or frees
// the pointer, and a click relocks only while the game wants the lock.
#include <SDL.h>

#include <array>
#include <map>

#include "engine/core/math.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace client {

/// "Mouse X"/"Mouse Y" are look rates: pixels moved per second times this. The game multiplies them
/// by the frame time, so a pixel turns the view the same at any frame rate (0.15 degree at look speed 1).
inline constexpr float kLookRatePerPixelPerSecond = 0.075f;
/// The input button of the left mouse button while the pointer is locked and no UI is under the
/// crosshair: the game's primary action on what the view looks at.
inline constexpr const char* kInteractButton = "Interact";

class InputMapper {
public:
    explicit InputMapper(engine::World& world);

    /// The window's size in the coordinates mouse events use.
    void setScreenSize(int width, int height);
    void handle(const SDL_Event& e);
    /// Before each World::step of `frameSeconds`: axes from held keys and this frame's mouse
    /// motion, pointer lock.
    void beginFrame(float frameSeconds);
    /// A text box has the keyboard: typed text, keys and game buttons go to it instead.
    void setTyping(bool typing) { typing_ = typing; }

    bool pointerLocked() const { return locked_; }
    bool helpVisible() const { return help_; }

private:
    engine::Input& input() const;
    engine::Vec2 toScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    engine::Vec2 centre() const { return {static_cast<float>(width_) / 2, static_cast<float>(height_) / 2}; }
    bool canLock() const;
    void key(const SDL_KeyboardEvent& e, bool down);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void finger(const SDL_TouchFingerEvent& e, bool held);
    void fingerUp(const SDL_TouchFingerEvent& e);
    void focus(bool hasFocus);
    void releaseAll();
    bool held(SDL_Scancode a, SDL_Scancode b) const { return keysHeld_[a] || keysHeld_[b]; }

    engine::World& world_;
    int width_ = 1280, height_ = 720;
    std::array<bool, SDL_NUM_SCANCODES> keysHeld_{};
    std::array<SDL_Keycode, SDL_NUM_SCANCODES> heldAs_{};  // the key each held scancode was pressed as
    float mouseDx_ = 0, mouseDy_ = 0;
    bool locked_ = false;
    unsigned gameRequestsSeen_ = 0;  // the game's lock requests followed so far
    bool gameUsesLock_ = false;      // the game has asked for a lock or a free pointer at least once
    bool mouseHeld_ = false;
    bool swallowRelease_ = false;  // the click that locked the pointer is not a touch
    bool interactHeld_ = false;    // the locked click went to "Interact", not to the UI
    std::map<SDL_FingerID, int> fingers_;
    bool typing_ = false;
    bool help_ = false;
};

}  // namespace client
