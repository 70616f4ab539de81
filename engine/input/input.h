#pragma once
// The input snapshot of one frame. Whoever drives the world (the desktop client, the headless runner,
// a test) fills it with set* calls before World::step; game code reads it during the step; edges roll
// over at the end of the frame.
//
// Screen positions are pixels with the origin at the bottom left and y up, like canvas units.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

class World;

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;       ///< screen pixels
    Vec2 deltaPosition;  ///< pixels moved since the previous frame
    TouchPhase phase = TouchPhase::None;
};

/// Named on/off inputs with one-frame edges. A change set between frames shows in the next frame; a
/// change set during a frame (a UI handler pressing a virtual button) shows in the frame after it, so
/// readers never miss an edge. Press and release between two frames show both edges in one frame.
class EdgeTable {
public:
    void set(std::string_view name, bool held, bool inFrame);
    bool held(std::string_view name) const { return read(name).held; }
    bool down(std::string_view name) const { return read(name).down; }
    bool up(std::string_view name) const { return read(name).up; }
    void roll();

private:
    struct State {
        bool held = false, down = false, up = false;
        void apply(bool nowHeld);
    };
    struct Entry {
        State current;  // what readers see this frame
        State next;     // what they will see next frame
    };
    const State& read(std::string_view name) const;
    std::map<std::string, Entry, std::less<>> entries_;
};

class Input : public Service {
public:
    explicit Input(World& world) : world_(world) {}

    // Axes: values hold until set again; names never set read 0.
    void setAxis(std::string_view name, float value);
    float axis(std::string_view name) const;

    // Buttons ("Crouch", "Drop", "Jump", "Pause") and keys ("Escape", "Backspace", "Return", "W", ...).
    void setButton(std::string_view name, bool held) { buttons_.set(name, held, inFrame()); }
    bool button(std::string_view name) const { return buttons_.held(name); }
    bool buttonDown(std::string_view name) const { return buttons_.down(name); }
    bool buttonUp(std::string_view name) const { return buttons_.up(name); }
    void setKey(std::string_view name, bool held) { keys_.set(name, held, inFrame()); }
    bool key(std::string_view name) const { return keys_.held(name); }
    bool keyDown(std::string_view name) const { return keys_.down(name); }
    bool keyUp(std::string_view name) const { return keys_.up(name); }

    /// UTF-8 text typed since the last frame (for the focused text field).
    void addText(std::string_view utf8);
    const std::string& typedText() const { return typed_; }

    // Touches (the desktop client reports the mouse as touch 0). A touch that begins and ends
    // between two frames reads Began for one frame and Ended the next, so every reader sees both.
    /// Level-driven like setButton: held after not held begins the touch, held again moves it,
    /// not held ends it; not held while up only records the hover position.
    void setTouch(int id, Vec2 position, bool held);
    void cancelTouch(int id);
    /// Touches of this frame in the order they began, including those that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* findTouch(int id) const;
    /// The primary pointer: the oldest touch, or phase None at the last known position.
    Touch pointer() const;
    bool pointerDown() const { return pointer().phase == TouchPhase::Began; }
    bool pointerHeld() const;
    bool pointerUp() const;

    // Pointer lock and visibility: set by the game, honoured by the client. Each lock call is a request
    // the client follows, even when it repeats the last one (the player may have freed the pointer).
    void setPointerLocked(bool locked) {
        pointerLocked_ = locked;
        ++pointerLockRequests_;
    }
    bool pointerLocked() const { return pointerLocked_; }
    /// How many lock requests the game has made.
    unsigned pointerLockRequests() const { return pointerLockRequests_; }
    void setPointerVisible(bool visible) { pointerVisible_ = visible; }
    bool pointerVisible() const { return pointerVisible_; }

    /// Screen size in pixels; the UI lays canvases out over it.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }

    void endFrame(float unscaledDt) override;

private:
    enum class TouchEvent { Down, Move, Up, Cancel };
    struct PendingTouch {
        int id;
        Vec2 position;
        TouchEvent event;
    };

    bool inFrame() const;
    Touch* touchById(int id);
    bool hasPending(int id) const;
    /// Applies a touch event unless this frame already shows a transition of that touch.
    bool applyTouch(const PendingTouch& e);
    void queueOrApply(PendingTouch e);
    void rollTouches();

    World& world_;
    std::map<std::string, float, std::less<>> axes_;
    EdgeTable buttons_;
    EdgeTable keys_;
    std::string typed_, typedNext_;
    std::vector<Touch> touches_;
    std::vector<PendingTouch> pending_;
    std::map<int, bool> driverHeld_;  // the driver's latest view, queued changes included
    Vec2 lastPointer_;
    bool pointerLocked_ = false;
    unsigned pointerLockRequests_ = 0;
    bool pointerVisible_ = true;
    Vec2 screenSize_{1920, 1080};
};

}  // namespace engine
