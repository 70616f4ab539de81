/*
 * Turns raw button, key, axis, text and touch reports into a picture that holds still while a
 * frame runs. Button edges, text and touch events reported during a frame wait in a second slot or
 * queue, and endFrame moves them into view; reported between frames, they show at once where they
 * can. Axis values and hover positions skip this and apply immediately. Touch events pass from
 * setTouch or cancelTouch through queueOrApply to applyTouch, which may refuse one until a later
 * roll so that each touch shows its beginning and its end.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/world.h"

namespace engine {

// ---- edges ---------------------------------------------------------------------------------

void EdgeTable::State::apply(bool nowHeld) {
    // Edges add up until the roll: a press and release between two frames leaves down and up both
    // true with held false, so a quick tap is not lost.
    if (nowHeld && !held) down = true;
    if (!nowHeld && held) up = true;
    held = nowHeld;
}

void EdgeTable::set(std::string_view name, bool held, bool inFrame) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& e = it->second;
    // Between frames the change is visible at once; during a frame it waits for the roll.
    if (inFrame) {
        e.next.apply(held);
    } else {
        e.current.apply(held);
        // Without this the next roll would copy a stale held state, and a button still pressed
        // would read as released.
        e.next.held = held;
    }
}

const EdgeTable::State& EdgeTable::read(std::string_view name) const {
    static constexpr State kNone{};
    auto it = entries_.find(name);
    return it == entries_.end() ? kNone : it->second.current;
}

void EdgeTable::roll() {
    for (auto& [name, e] : entries_) {
        // next keeps its held value and loses only its edges, so an edge lasts until the following
        // roll while held persists.
        e.current = e.next;
        e.next.down = e.next.up = false;
    }
}

// ---- axes and text ---------------------------------------------------------------------------

void Input::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
}

void Input::addText(std::string_view utf8) { (inFrame() ? typedNext_ : typed_).append(utf8); }

bool Input::inFrame() const { return world_.inFrame(); }

// ---- touches --------------------------------------------------------------------------------

Touch* Input::touchById(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

const Touch* Input::findTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch Input::pointer() const {
    if (!touches_.empty()) return touches_.front();
    Touch none;
    none.position = lastPointer_;
    return none;
}

bool Input::pointerHeld() const {
    TouchPhase p = pointer().phase;
    return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

bool Input::pointerUp() const {
    TouchPhase p = pointer().phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

void Input::setTouch(int id, Vec2 position, bool held) {
    // What was last reported for this id, which can run ahead of touches_ while events wait in
    // pending_.
    bool& was = driverHeld_[id];
    if (!held && !was) {
        lastPointer_ = position;  // hover
        return;
    }
    TouchEvent e = held ? (was ? TouchEvent::Move : TouchEvent::Down) : TouchEvent::Up;
    was = held;
    queueOrApply({id, position, e});
}

void Input::cancelTouch(int id) {
    auto it = driverHeld_.find(id);
    if (it == driverHeld_.end() || !it->second) return;
    it->second = false;
    Touch* t = touchById(id);
    queueOrApply({id, t ? t->position : lastPointer_, TouchEvent::Cancel});
}

bool Input::hasPending(int id) const {
    return std::any_of(pending_.begin(), pending_.end(), [id](const PendingTouch& p) { return p.id == id; });
}

// The tests run in this order because applyTouch changes state: it is tried only between frames
// with nothing waiting for this id.
void Input::queueOrApply(PendingTouch e) {
    // Events of one touch stay in order: once one waits, the later ones wait behind it.
    if (inFrame() || hasPending(e.id) || !applyTouch(e)) pending_.push_back(e);
}

// Returns false when the event must be kept and retried after a roll; true means it is used up,
// even if it had no effect.
bool Input::applyTouch(const PendingTouch& e) {
    Touch* t = touchById(e.id);
    bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.event) {
        case TouchEvent::Down:
            if (ended) return false;  // the old touch must show its end first
            if (!t) {
                touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                lastPointer_ = e.position;
                return true;
            }
            break;  // already down: a move
        case TouchEvent::Move:
            break;
        case TouchEvent::Up:
        case TouchEvent::Cancel:
            if (t && t->phase == TouchPhase::Began) return false;  // let the beginning be seen first
            break;
    }
    if (!t || ended) return true;  // nothing to move or end
    // Adds up over several moves in one frame: from x = 0 to 3 to 5 gives a delta of 5.
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    lastPointer_ = e.position;
    if (e.event == TouchEvent::Up) {
        t->phase = TouchPhase::Ended;
    } else if (e.event == TouchEvent::Cancel) {
        t->phase = TouchPhase::Canceled;
    } else if (t->phase != TouchPhase::Began) {
        t->phase = t->deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return true;
}

void Input::rollTouches() {
    // Ended touches go first, since a waiting Down with the same id is refused while the old one
    // remains.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Phases are reset before the replay below, which would otherwise have its results
    // overwritten.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<PendingTouch> waiting;
    // Ids with a refused event hold back their later ones, while other ids go on. Down, Up, Down
    // queued in one frame for one id show as Began, Ended and Began over three rolls.
    std::set<int> blocked;
    for (const PendingTouch& e : pending_) {
        if (blocked.count(e.id) || !applyTouch(e)) {
            waiting.push_back(e);
            blocked.insert(e.id);
        }
    }
    pending_ = std::move(waiting);
}

void Input::endFrame(float) {
    buttons_.roll();
    keys_.roll();
    // Drops the text already shown and leaves typedNext_ empty for the next frame.
    typed_ = std::exchange(typedNext_, {});
    rollTouches();
}

}  // namespace engine
