#pragma once
// The "input" command: fills the world's input snapshot for the next step, as the desktop client
// does from the keyboard, mouse and touch screen. What it sets stays until changed: axes keep their
// value, pressed buttons and keys stay held, a pointer that went down stays down.
#include <map>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "sim/request.h"

namespace sim {

class InputDriver {
public:
    explicit InputDriver(engine::World& world) : world_(world) {}

    /// Validates the whole request, then applies it; an invalid request changes nothing.
    /// Answers the snapshot the session holds: axes, held buttons and keys, the pointer.
    Json apply(const Request& r);

private:
    struct PointerMove {
        int id = 0;
        engine::Vec2 position;
        std::string phase;
    };

    engine::Input& input() const { return world_.service<engine::Input>(); }
    PointerMove pointerMove(const Request& r) const;
    void movePointer(const PointerMove& move);
    Json snapshot() const;

    engine::World& world_;
    std::set<std::string, std::less<>> axes_;  // names this session has set
    std::set<std::string, std::less<>> heldButtons_, heldKeys_;
    std::map<int, bool> pointerDown_;
};

}  // namespace sim
