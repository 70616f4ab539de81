/*
 * Runs a small state machine for one object. Each frame animate takes at most one transition,
 * advances the cross-fade and the normalised time, then fires the events that the step passed
 * over. Every change of state ends in enter, which also counts entries; fireEvents compares that
 * count to notice a handler that switched state. States, parameters and transitions refer to each
 * other by name and are looked up when used, so they can be added in any order before the first
 * frame.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/world.h"

namespace engine {

namespace {

constexpr float kMinLength = 1e-3f;  // keeps a zero-length loop from spinning through endless passes

// The names follow the order of ParamType, whose value is the index; a new type needs its name at
// the same place.
const char* typeText(int type) {
    static constexpr const char* kNames[] = {"bool", "float", "int", "trigger"};
    return kNames[type];
}

}  // namespace

AnimatorState& Animator::addState(std::string name, float length, bool loop) {
    // States are held by pointer because current_ and fadeFrom_ point at them and must survive
    // growth of the list. Of two states with the same name, lookups find the first.
    auto s = std::make_unique<AnimatorState>();
    s->name = std::move(name);
    s->length = length;
    s->loop = loop;
    states_.push_back(std::move(s));
    return *states_.back();
}

AnimatorState* Animator::state(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

// ---- parameters ----------------------------------------------------------------------------

void Animator::addBool(std::string name, bool initial) {
    // The start value is stored twice, as the current value and as the one onEnable restores.
    params_.push_back({std::move(name), ParamType::Bool, 0, initial ? 1 : 0, 0, initial ? 1 : 0});
}

void Animator::addFloat(std::string name, float initial) {
    params_.push_back({std::move(name), ParamType::Float, initial, 0, initial, 0});
}

void Animator::addInt(std::string name, int initial) {
    params_.push_back({std::move(name), ParamType::Int, 0, initial, 0, initial});
}

void Animator::addTrigger(std::string name) {
    params_.push_back({std::move(name), ParamType::Trigger, 0, 0, 0, 0});
}

bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const Parameter& p) { return p.name == name; });
}

// The first parameter with the name decides: if its type is wrong, the search ends with a warning
// and null, even if a later one would fit.
const Animator::Parameter* Animator::param(std::string_view name, ParamType type, const char* use) const {
    for (auto& p : params_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        world().log().warning("animator on '" + object().name() + "': parameter '" + std::string(name) +
                              "' is a " + typeText(static_cast<int>(p.type)) + ", not a " + use);
        return nullptr;
    }
    world().log().warning("animator on '" + object().name() + "' has no parameter named '" +
                          std::string(name) + "'");
    return nullptr;
}

Animator::Parameter* Animator::param(std::string_view name, ParamType type, const char* use) {
    // as_const selects the const overload, without which this would call itself. Casting const
    // away is fine because this animator isn't const.
    return const_cast<Parameter*>(std::as_const(*this).param(name, type, use));
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = param(name, ParamType::Bool, "bool")) p->integer = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    auto* p = param(name, ParamType::Bool, "bool");
    return p && p->integer != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = param(name, ParamType::Float, "float")) p->number = value;
}

float Animator::getFloat(std::string_view name) const {
    auto* p = param(name, ParamType::Float, "float");
    return p ? p->number : 0.f;
}

void Animator::setInt(std::string_view name, int value) {
    if (auto* p = param(name, ParamType::Int, "int")) p->integer = value;
}

int Animator::getInt(std::string_view name) const {
    auto* p = param(name, ParamType::Int, "int");
    return p ? p->integer : 0;
}

void Animator::setTrigger(std::string_view name) {
    // Stays set until a transition consumes it, resetTrigger clears it or re-enabling resets the
    // parameters, so a trigger set early can fire frames later.
    if (auto* p = param(name, ParamType::Trigger, "trigger")) p->integer = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (auto* p = param(name, ParamType::Trigger, "trigger")) p->integer = 0;
}

// ---- states --------------------------------------------------------------------------------

AnimatorState* Animator::findOrWarn(std::string_view name) {
    AnimatorState* s = state(name);
    if (!s)
        world().log().error("animator on '" + object().name() + "' has no state named '" + std::string(name) +
                            "'");
    return s;
}

void Animator::play(std::string_view name, std::optional<float> normalizedTime) {
    AnimatorState* s = findOrWarn(name);
    // Playing the current state without a time returns before enter, so onEnter isn't invoked and
    // a running fade goes on.
    if (!s || (s == current_ && !normalizedTime)) return;
    fadeFrom_ = nullptr;
    enter(*s, normalizedTime.value_or(0.f));
}

void Animator::crossFade(std::string_view name, float seconds, float normalizedTime) {
    AnimatorState* s = findOrWarn(name);
    if (!s) return;
    // Read before enter replaces current_. A fade started during another drops the older source
    // and fades from the state that was current. Unlike play, naming the current state restarts
    // it.
    fadeFrom_ = seconds > 0 ? current_ : nullptr;
    fadeElapsed_ = 0;
    fadeDuration_ = std::max(0.f, seconds);
    enter(*s, normalizedTime);
}

void Animator::enter(AnimatorState& s, float normalizedTime) {
    current_ = &s;
    time_ = std::max(0.f, normalizedTime);
    // A loop may start beyond its first pass, such as at 2.5. A non-looping state is held to 1,
    // and one started there is already at its end and fires no events.
    if (!s.loop) time_ = std::min(time_, 1.f);
    ++entries_;
    // Comes last because a handler may switch state again; callers must read current_ afresh
    // instead of assuming it is the state they asked for.
    s.onEnter.invoke(*this);
}

void Animator::enterDefault() {
    // With no states current_ stays null, and animate tries again each frame until one has been
    // added.
    if (states_.empty()) return;
    AnimatorState* s = states_.front().get();
    if (!defaultState.empty()) {
        if (AnimatorState* named = state(defaultState)) {
            s = named;
        } else {
            world().log().error("animator on '" + object().name() + "' has no default state named '" +
                                defaultState + "'");
        }
    }
    enter(*s, 0);
}

const std::string& Animator::currentState() const {
    // Returned by reference, so the empty name needs a lifetime beyond this call.
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

bool Animator::isPlaying() const { return current_ && (current_->loop || time_ < 1); }

// Passes per second. Speeds 2 and 1 with length 0.5 give 4, so a frame of 0.1 seconds adds 0.4 to
// the normalised time. A negative product counts as 0, so time doesn't run backwards.
float Animator::rate(const AnimatorState& s) const {
    return std::max(0.f, speed * s.speed) / std::max(s.length, kMinLength);
}

float Animator::rootMotionSpeed() const {
    if (!isPlaying()) return 0;
    float now = current_->rootMotionSpeed * speed * current_->speed;
    if (!fadeFrom_ || fadeDuration_ <= 0) return now;
    float before = fadeFrom_->rootMotionSpeed * speed * fadeFrom_->speed;
    // Fading from 1 to 3 over 0.2 seconds gives 1.5 after 0.05. A non-looping state that has
    // reached its end returned 0 above, even in mid-fade.
    return lerp(before, now, fadeElapsed_ / fadeDuration_);
}

// ---- frame ---------------------------------------------------------------------------------

void Animator::onEnable() {
    // The first enabling keeps parameters and a state that were set up beforehand; resetting them
    // is for later ones.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (!current_) enterDefault();
        return;
    }
    if (keepStateOnDisable) return;
    for (auto& p : params_) {
        p.number = p.initialNumber;
        p.integer = p.initialInteger;
    }
    current_ = nullptr;
    fadeFrom_ = nullptr;
    enterDefault();
}

// Needs a current state. The list order is the priority: the first transition that applies is
// taken and the rest wait for the next frame.
bool Animator::applyTransitions() {
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from != current_->name) continue;
        // Skipped before the trigger is looked at, so a trigger leading to the state already
        // playing stays set.
        if (t.to == current_->name) continue;
        bool go = false;
        if (t.parameter.empty()) {
            // With no parameter the transition waits for the end of its state, so it needs a
            // named, non-looping source.
            go = !t.from.empty() && !current_->loop && time_ >= 1;
        } else {
            auto p = std::find_if(params_.begin(), params_.end(),
                                  [&](const Parameter& q) { return q.name == t.parameter; });
            if (p == params_.end()) continue;  // reported once, when the animator starts
            if (p->type == ParamType::Bool) go = (p->integer != 0) == t.value;
            if (p->type == ParamType::Trigger && p->integer != 0) {
                go = true;
                p->integer = 0;
            }
        }
        if (go) {
            if (!state(t.to)) continue;
            crossFade(t.to, t.duration);
            // Leaves the loop at once: onEnter handlers ran inside crossFade and may have edited
            // the transitions being walked.
            return true;
        }
    }
    return false;
}

void Animator::animate(float dt) {
    if (!current_) {
        enterDefault();
        if (!current_) return;
    }
    // Checked once at the first advance, when setup has had its chance to add everything, so a
    // wrong name is logged once and not every frame.
    if (!checkedTransitions_) {
        checkedTransitions_ = true;
        for (const auto& t : transitions) {
            if (!state(t.to))
                world().log().error("animator on '" + object().name() + "': transition to '" + t.to +
                                    "', which is no state");
            if (!t.parameter.empty() && !hasParameter(t.parameter))
                world().log().error("animator on '" + object().name() + "': transition on '" + t.parameter +
                                    "', which is no parameter");
        }
    }
    // Comes before time moves, so a new state already gets this frame's dt, and so does its fade.
    // A state that reaches 1 in this frame is left by its end transition in the next.
    applyTransitions();
    if (fadeFrom_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = nullptr;
    }
    float from = time_;
    float to = from + rate(*current_) * dt;
    if (!current_->loop) to = std::min(to, 1.f);
    // Stored before the events fire: handlers then read the new time, and one that plays another
    // state doesn't have its start time overwritten.
    time_ = to;
    fireEvents(from, to);
}

void Animator::fireEvents(float from, float to) {
    const AnimatorState* s = current_;
    if (s->events.empty() || !(to > from)) return;
    // Sorts indices, leaving the state's own list untouched; events at equal times keep the order
    // they were added in.
    std::vector<size_t> order(s->events.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [s](size_t a, size_t b) { return s->events[a].time < s->events[b].time; });
    // Each pass covers [from, to): an event fires in the frame that reaches it, once per pass, and
    // a non-looping state's events at 1 fire in the frame that reaches the end. The due events are
    // copied first: a handler may edit or replace the list, which then counts from the next frame.
    std::vector<AnimationEvent> due;
    if (!s->loop) {
        for (size_t i : order) {
            float at = std::clamp(s->events[i].time, 0.f, 1.f);
            // The second half is for the end: in a step from 0.95 to 1, an event at 1 lies outside
            // the half-open range but must fire. Afterwards from equals to, and the early return
            // above keeps it from repeating.
            if ((at >= from && at < to) || (at >= 1 && from < 1 && to >= 1)) due.push_back(s->events[i]);
        }
    } else {
        auto firstPass = static_cast<long long>(std::floor(from));
        auto lastPass = static_cast<long long>(std::floor(to));
        // A long frame can span several passes. From 0.9 to 2.2, an event at 0.1 is tried at 0.1,
        // 1.1 and 2.1 and fires for the last two.
        for (long long pass = firstPass; pass <= lastPass; ++pass) {
            for (size_t i : order) {
                float at = static_cast<float>(pass) + std::clamp(s->events[i].time, 0.f, 1.f);
                if (at >= from && at < to) due.push_back(s->events[i]);
            }
        }
    }
    unsigned entry = entries_;
    for (const AnimationEvent& e : due) {
        send(e);
        // Once a handler has entered a state, even the same one again, or disabled the animator,
        // the remaining events belong to a pass that is over and are dropped.
        if (entries_ != entry || !isActiveAndEnabled()) return;
    }
}

void Animator::send(const AnimationEvent& e) {
    if (!e.message.empty()) {
        // Collected before any is called, so a handler that adds a component doesn't disturb the
        // walk over the list.
        std::vector<AnimationMessageReceiver*> receivers;
        for (auto& c : object().components())
            if (auto* r = dynamic_cast<AnimationMessageReceiver*>(c.get())) receivers.push_back(r);
        bool known = false;
        // The call stands left of the || so that each receiver gets the message; the other way
        // round, the first to know it would cut off the rest.
        for (auto* r : receivers) known = r->onAnimationMessage(e.message) || known;
        if (!known)
            world().log().warning("animation event '" + e.message + "' of state '" + currentState() +
                                  "' on '" + object().name() + "' has no receiver");
    }
    e.call.invoke();
}

void Animator::inspect(Inspector& in) {
    in.key("state");
    in.value(std::string_view(currentState()));
    in.key("normalizedTime");
    in.value(static_cast<double>(time_));
    in.key("playing");
    in.value(isPlaying());
    for (auto& p : params_) {
        in.key(p.name);
        if (p.type == ParamType::Float) {
            in.value(static_cast<double>(p.number));
        } else if (p.type == ParamType::Int) {
            in.value(static_cast<double>(p.integer));
        } else {
            // Bools and triggers share the integer field as 0 or 1; a trigger reads true while it
            // waits to be consumed.
            in.value(p.integer != 0);
        }
    }
}

}  // namespace engine
