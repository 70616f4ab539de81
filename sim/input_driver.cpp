/*
 * Turns one request into calls on the engine's input service and answers with the resulting state.
 * Reading and checking come first and may throw CommandError; only then are axes, buttons, keys,
 * text and the pointer applied, in that order. The driver keeps its own record of axis names, held
 * names and pointers that are down. That record feeds the answer, and the pointer part also
 * decides which phases are legal next.
 */
#include "sim/input_driver.h"

#include <cmath>
#include <vector>

namespace sim {

namespace {

// Pointer ids run from 0 to 9, and each has its own down state.
constexpr int kMaxTouchId = 9;
// Keys give -1..1 and a mouse some hundreds: far larger values are no input, and would overflow the
// player's turn.
constexpr double kMaxAxis = 1e6;
constexpr double kMaxPixel = 1e6;  // pointer positions, well past any screen

std::map<std::string, float> axesOf(const Request& r) {
    std::map<std::string, float> out;
    const Json* axes = r.find("axes");
    if (!axes) return out;
    if (!axes->is_object()) throw CommandError("'axes' must be a record of names and numbers");
    for (auto& [name, value] : axes->items()) {
        // The comparison is negated so that NaN, which fails every comparison, is refused as well.
        // Exactly 1e6 is still accepted.
        if (!value.is_number() || !(std::fabs(value.get<double>()) <= kMaxAxis))
            throw CommandError("axis '" + name + "' must be a number from -1e6 to 1e6");
        out[name] = value.get<float>();
    }
    return out;
}

// A missing field means an empty list, while an empty name or a value that is not a string refuses
// the request. Duplicates are kept.
std::vector<std::string> namesOf(const Request& r, std::string_view field) {
    std::vector<std::string> out;
    const Json* list = r.find(field);
    if (!list) return out;
    if (!list->is_array()) throw CommandError("'" + std::string(field) + "' must be a list of names");
    for (const Json& name : *list) {
        if (!name.is_string() || name.get<std::string>().empty())
            throw CommandError("'" + std::string(field) + "' must be a list of names");
        out.push_back(name.get<std::string>());
    }
    return out;
}

// Presses, releases and taps of one kind of named input (buttons or keys).
struct Presses {
    // The constructor reads all three lists, so a bad one throws before apply() has pressed
    // anything.
    std::vector<std::string> down, up, tap;
    Presses(const Request& r, std::string_view downField, std::string_view upField, std::string_view tapField)
        : down(namesOf(r, downField)), up(namesOf(r, upField)), tap(namesOf(r, tapField)) {}

    // Runs down, then up, then tap, so a name in several lists ends as the last one leaves it:
    // "Jump" in both down and up is pressed, released and not in the held set afterwards.
    template <class Set>
    void apply(Set&& set, std::set<std::string, std::less<>>& held) const {
        for (const auto& name : down) {
            set(name, true);
            held.insert(name);
        }
        for (const auto& name : up) {
            set(name, false);
            held.erase(name);
        }
        // Down and up both show in the next frame.
        for (const auto& name : tap) {
            set(name, true);
            set(name, false);
            // A tap ends in a release, so a name held since an earlier request is no longer held.
            held.erase(name);
        }
    }
};

bool isHeldPhase(std::string_view phase) { return phase == "moved" || phase == "stationary"; }

}  // namespace

// Needs a request that has a "pointer" field, which apply() checks before calling. It only reads
// the session's state, so a refused phase leaves the pointer as it was.
InputDriver::PointerMove InputDriver::pointerMove(const Request& r) const {
    const Json* p = r.find("pointer");
    if (!p->is_object()) throw CommandError("'pointer' must be a record with x, y and phase");
    Request pointer(*p);
    PointerMove move;
    move.id = static_cast<int>(pointer.optInteger("id", 0, kMaxTouchId).value_or(0));
    move.position = {static_cast<float>(pointer.number("x", -kMaxPixel, kMaxPixel)),
                     static_cast<float>(pointer.number("y", -kMaxPixel, kMaxPixel))};
    move.phase = pointer.text("phase");
    auto it = pointerDown_.find(move.id);
    // An id not seen before counts as up: "moved" for id 2 is refused until a "began" for id 2 has
    // been applied.
    bool down = it != pointerDown_.end() && it->second;
    if (move.phase == "began" || move.phase == "tap" || move.phase == "hover") {
        if (down) throw CommandError("the pointer is already down; move, end or cancel it first");
    } else if (isHeldPhase(move.phase) || move.phase == "ended" || move.phase == "canceled") {
        if (!down) throw CommandError("the pointer is not down; begin it first");
    } else {
        throw CommandError("'phase' must be began, moved, stationary, ended, canceled, tap or hover");
    }
    return move;
}

// Relies on pointerMove() having checked the phase against the down state, and so tests for no
// unknown phase. "moved" and "stationary" do the same thing here: both send the position with the
// pointer down.
void InputDriver::movePointer(const PointerMove& move) {
    engine::Input& in = input();
    if (move.phase == "began" || isHeldPhase(move.phase)) {
        in.setTouch(move.id, move.position, true);
        pointerDown_[move.id] = true;
    } else if (move.phase == "tap") {  // down and up queued together: Began, then Ended the next frame
        // The down record needs no change, since a tap is accepted only while the pointer is up
        // and leaves it up.
        in.setTouch(move.id, move.position, true);
        in.setTouch(move.id, move.position, false);
    } else if (move.phase == "canceled") {
        // A cancel passes on only the id; the position in the request is checked but not used.
        in.cancelTouch(move.id);
        pointerDown_[move.id] = false;
    } else {  // ended, or a hover of a pointer that is up
        in.setTouch(move.id, move.position, false);
        pointerDown_[move.id] = false;
    }
}

// Whatever can refuse the request has to be read above the first call on the input service. A
// check placed further down could throw with half of the request already applied.
Json InputDriver::apply(const Request& r) {
    auto axes = axesOf(r);
    Presses buttons(r, "down", "up", "tap");
    Presses keys(r, "keysDown", "keysUp", "keysTap");
    std::optional<std::string> text = r.optText("text");
    std::optional<PointerMove> pointer;
    if (r.has("pointer")) pointer = pointerMove(r);

    engine::Input& in = input();
    for (const auto& [name, value] : axes) {
        in.setAxis(name, value);
        // Names are added and never removed, so an axis set back to 0 still appears in the answer.
        axes_.insert(name);
    }
    buttons.apply([&in](const std::string& name, bool held) { in.setButton(name, held); }, heldButtons_);
    keys.apply([&in](const std::string& name, bool held) { in.setKey(name, held); }, heldKeys_);
    if (text) in.addText(*text);
    if (pointer) movePointer(*pointer);
    return snapshot();
}

// Axis values are read back from the input service, while the held names come from the driver's
// own sets. The "down" flag is that of pointer 0, even when the request moved another id.
Json InputDriver::snapshot() const {
    engine::Input& in = input();
    Json axes = Json::object();
    for (const auto& name : axes_) axes[name] = jsonNumber(in.axis(name));
    engine::Touch p = in.pointer();
    auto down = pointerDown_.find(0);
    return {{"axes", std::move(axes)},
            {"held", heldButtons_},
            {"keysHeld", heldKeys_},
            {"pointer",
             {{"x", jsonNumber(p.position.x)},
              {"y", jsonNumber(p.position.y)},
              {"down", down != pointerDown_.end() && down->second}}}};
}

}  // namespace sim
