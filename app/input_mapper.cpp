/*
 * Turns SDL events into held state and calls on the engine's Input service. handle passes key,
 * button and touch changes on at once, while mouse motion under a locked pointer is only summed;
 * beginFrame turns that sum and the held keys into axis values, so a frame's events must be
 * handled before it. The flags swallowRelease_, interactHeld_ and mouseHeld_ remember where a left
 * press went, so that its release goes to the same place. releaseAll undoes what is held when the
 * window loses focus.
 */
#include "app/input_mapper.h"

#include <set>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"

namespace client {
namespace {

const char* buttonFor(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_C:
            return "Crouch";
        case SDL_SCANCODE_G:
            return "Drop";
        case SDL_SCANCODE_SPACE:
            return "Jump";
        case SDL_SCANCODE_ESCAPE:
            return "Pause";
        default:
            return nullptr;
    }
}

/// Keys a text box leaves to the game: ending the edit and pausing.
bool passesWhileTyping(SDL_Scancode code) {
    return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER || code == SDL_SCANCODE_ESCAPE;
}

}  // namespace

InputMapper::InputMapper(engine::World& world) : world_(world) {}

engine::Input& InputMapper::input() const { return world_.service<engine::Input>(); }

void InputMapper::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// Until the game's first lock request a click may lock the pointer freely; after that only while
// Input says the game wants it locked.
bool InputMapper::canLock() const { return !gameUsesLock_ || input().pointerLocked(); }

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (!typing_) input().addText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (locked_) {
                mouseDx_ += static_cast<float>(e.motion.xrel);
                mouseDy_ += static_cast<float>(e.motion.yrel);
            } else if (!swallowRelease_) {
                // If the lock ends before the click that started it is released, motion stays
                // ignored until that release.
                input().setTouch(0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                 mouseHeld_);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            finger(e.tfinger, true);
            break;
        case SDL_FINGERUP:
            fingerUp(e.tfinger);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
            break;
        default:
            break;
    }
}

void InputMapper::key(const SDL_KeyboardEvent& e, bool down) {
    SDL_Scancode code = e.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return;
    if (e.repeat) return;  // held keys are levels; repeats are not new presses
    if (code == SDL_SCANCODE_F1) {
        if (down) help_ = !help_;
        return;
    }
    // Only presses are held back while typing: a key already down when the box opened still gets
    // its release.
    bool wasHeld = keysHeld_[code];
    if (down && typing_ && !passesWhileTyping(code)) return;  // typed into the box; not a game key
    if (!down && !wasHeld) return;                            // its press went to the text box
    keysHeld_[code] = down;
    if (down) heldAs_[code] = e.keysym.sym;
    // The release uses the name stored at the press, so a layout change in between cannot leave
    // the old name held.
    input().setKey(SDL_GetKeyName(heldAs_[code]), down);
    if (const char* button = buttonFor(code)) input().setButton(button, down);
    if ((code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_TAB) && down) locked_ = false;
}

void InputMapper::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    engine::Vec2 at = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
    if (down) {
        if (locked_) {
            at = centre();  // a locked pointer sits under the crosshair
            if (!world_.service<engine::UiService>().blockerAt(at)) {  // acts on what the view looks at
                interactHeld_ = true;
                input().setButton(kInteractButton, true);
                return;
            }
        } else if (!world_.service<engine::UiService>().blockerAt(at) && canLock()) {
            locked_ = true;
            swallowRelease_ = true;
            return;
        }
        mouseHeld_ = true;
        input().setTouch(0, at, true);
        return;
    }
    // The checks run in order and each ends one kind of press: the locking click, Interact, then
    // touch 0.
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    if (interactHeld_) {
        interactHeld_ = false;
        input().setButton(kInteractButton, false);
        return;
    }
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    input().setTouch(0, locked_ ? centre() : at, false);
}

void InputMapper::finger(const SDL_TouchFingerEvent& e, bool held) {
    auto it = fingers_.find(e.fingerId);
    if (it == fingers_.end()) {
        std::set<int> used;
        for (const auto& [finger, id] : fingers_) used.insert(id);
        // With ids 1 and 3 in use the new finger becomes touch 2.
        int id = 1;  // the smallest free one; touch 0 is the mouse
        while (used.count(id)) ++id;
        it = fingers_.emplace(e.fingerId, id).first;
    }
    // SDL gives finger positions as 0 to 1 with y down; at height 720 a y of 0.25 becomes 540 from
    // the bottom.
    input().setTouch(it->second, {e.x * static_cast<float>(width_), (1 - e.y) * static_cast<float>(height_)},
                     held);
}

void InputMapper::fingerUp(const SDL_TouchFingerEvent& e) {
    // An unknown finger, such as one releaseAll has already cancelled, must stop here, or finger
    // would give it a new id.
    if (fingers_.find(e.fingerId) == fingers_.end()) return;
    finger(e, false);
    fingers_.erase(e.fingerId);
}

void InputMapper::focus(bool hasFocus) {
    if (!hasFocus) releaseAll();
    world_.setFocus(hasFocus);
}

// Clears the held flags as well as the engine's state, so a release that arrives later finds
// nothing held and is dropped.
void InputMapper::releaseAll() {
    engine::Input& in = input();
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (!keysHeld_[code]) continue;
        keysHeld_[code] = false;
        auto scancode = static_cast<SDL_Scancode>(code);
        in.setKey(SDL_GetKeyName(heldAs_[code]), false);
        if (const char* button = buttonFor(scancode)) in.setButton(button, false);
    }
    if (mouseHeld_) in.cancelTouch(0);
    if (interactHeld_) in.setButton(kInteractButton, false);
    for (const auto& [finger, id] : fingers_) in.cancelTouch(id);
    fingers_.clear();
    mouseHeld_ = swallowRelease_ = interactHeld_ = false;
    locked_ = false;
}

void InputMapper::beginFrame(float frameSeconds) {
    engine::Input& in = input();
    // Comparing the request count rather than the lock state lets the player's Esc stand until the
    // game asks again.
    if (in.pointerLockRequests() != gameRequestsSeen_) {  // the game asked: follow it
        gameRequestsSeen_ = in.pointerLockRequests();
        gameUsesLock_ = true;
        locked_ = in.pointerLocked();
    }
    auto axis = [&](SDL_Scancode neg1, SDL_Scancode neg2, SDL_Scancode pos1, SDL_Scancode pos2) {
        if (typing_) return 0.f;
        // Opposite keys held together cancel to 0.
        return (held(pos1, pos2) ? 1.f : 0.f) - (held(neg1, neg2) ? 1.f : 0.f);
    };
    in.setAxis("Horizontal", axis(SDL_SCANCODE_A, SDL_SCANCODE_LEFT, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT));
    in.setAxis("Vertical", axis(SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_W, SDL_SCANCODE_UP));
    // Screen y grows downwards; looking up is positive.
    float perPixel = locked_ && frameSeconds > 0 ? kLookRatePerPixelPerSecond / frameSeconds : 0.f;
    // Ten pixels in a 1/60 s frame give 10 * 0.075 * 60 = 45, and in a 1/30 s frame 22.5; times
    // the frame time both are 0.75. A frame time of 0 gives 0 instead of a division by zero.
    in.setAxis("Mouse X", mouseDx_ * perPixel);
    in.setAxis("Mouse Y", -mouseDy_ * perPixel);
    // Cleared even when unlocked, so motion left from before the pointer was freed cannot turn the
    // view later.
    mouseDx_ = mouseDy_ = 0;
}

}  // namespace client
