/*
 * Runs a single tween through its delay, passes and end, and lets handles adjust or stop it.
 * advance keeps the clock, calls begin once when the delay is over, and writes eased values
 * through apply. complete writes the final value and marks the tween done, and finish runs the
 * callback after that. Handles hold the state weakly, so their calls do nothing once it is gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// The flags tell a handle that was never set from one whose target has died; an empty handle alone
// could mean either.
bool TweenState::targetAlive() const {
    if (linkedObject && !object) return false;
    if (linkedComponent && !component) return false;
    if (linked && !link) return false;
    if (linkedToComponent && !componentLink) return false;
    if (owned && !owner) return false;
    return true;
}

bool TweenState::advance(float dt) {
    time += dt;
    if (time < delay) return false;
    if (!started) {
        started = true;
        if (begin) begin();
    }
    float run = time - delay;
    bool forever = loops < 0;
    // With a duration of 0.5 and 3 loops the tween ends once run reaches 1.5. A zero duration
    // completes here even when looping forever, which also keeps the division below away from
    // zero.
    if (duration <= 0 || (!forever && run >= duration * static_cast<float>(loops))) {
        complete();
        return true;
    }
    float passes = run / duration;
    float pass = std::floor(passes);
    float t = passes - pass;
    // Passes count from 0, so the odd ones run backwards: passes = 1.25 gives pass 1 and t = 0.25,
    // and a yoyo evaluates 0.75.
    bool backwards = loopType == LoopType::Yoyo && static_cast<long long>(pass) % 2 == 1;
    apply(evaluate(ease, backwards ? 1 - t : t));
    return false;
}

void TweenState::complete() {
    // kill(true) can arrive during the delay, and apply needs the start values that begin
    // captures.
    if (!started) {
        started = true;
        if (begin) begin();
    }
    // A yoyo with an even number of passes ends where it began.
    bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    apply(backAtStart ? 0.f : 1.f);
    done = true;
}

void TweenState::finish() {
    // Moved out first: the call may set a new onComplete on this tween's handle while it runs.
    auto call = std::move(onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onComplete = nullptr;
    if (call) call();
}

}  // namespace engine::detail

namespace engine {

bool TweenHandle::isActive() const {
    auto s = state_.lock();
    return s && !s->done && s->targetAlive();
}

void TweenHandle::kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->done) return;
    // Completing would write to a target that is gone, so even kill(true) ends without values or
    // callback here.
    if (!s->targetAlive()) {
        s->done = true;
        return;
    }
    if (!complete) {
        s->done = true;
        return;
    }
    s->complete();
    s->finish();
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto s = state_.lock()) s->delay = std::max(0.f, seconds);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    if (auto s = state_.lock()) {
        // A count of 0 becomes one pass, and any negative count repeats forever.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
    if (auto s = state_.lock()) s->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::linkTo(Object& object) {
    // Beside the tween's own target, never instead of it: that one is still written to.
    if (auto s = state_.lock()) {
        s->link = object;
        s->linked = true;
    }
    return *this;
}

TweenHandle& TweenHandle::linkTo(Component& component) {
    if (auto s = state_.lock()) {
        s->componentLink = Handle<Component>(component);
        s->linkedToComponent = true;
    }
    return *this;
}

}  // namespace engine
