#pragma once
// One running tween and the handle that game code keeps to it. Options are set on the handle right
// after the tween is made, before the next frame starts it:
//   tweens.jump(item, bagPos, 1, 1, 0.5f).setEase(engine::Ease::OutQuad).onComplete([] { ... });
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart,  ///< every pass runs from the start values to the end values
    Yoyo,     ///< every other pass runs backwards
};

namespace detail {

struct TweenState {
    float duration = 0;  ///< seconds per pass
    float delay = 0;     ///< seconds before the first pass
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< passes; -1 repeats until killed
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;

    // The tween ends silently once what it writes to (object, component) or an owner it was
    // linked to (link, componentLink) is gone.
    Handle<Object> object;
    Handle<Component> component;
    Handle<Object> link;
    Handle<Component> componentLink;
    Handle<Component> owner;  // the component that started a tween without a target
    bool linkedObject = false;
    bool linkedComponent = false;
    bool linked = false;
    bool linkedToComponent = false;
    bool owned = false;

    std::function<void()> begin;             // captures start values when the delay is over
    std::function<void(float eased)> apply;  // writes the value at eased progress (exact at 0 and 1)

    float time = 0;  // seconds since made, delay included
    bool started = false;
    bool done = false;

    bool targetAlive() const;
    /// Moves the tween on by dt seconds; returns true when it just completed.
    bool advance(float dt);
    /// Writes the end of the final pass.
    void complete();
    /// Runs onComplete once.
    void finish();
};

}  // namespace detail

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    /// Waiting out its delay or running; false once completed, killed or its target is gone.
    bool isActive() const;
    /// Stops the tween. With complete, it first jumps to its end values and calls onComplete.
    void kill(bool complete = false);

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    /// count passes (-1: forever); with Yoyo, an even count ends back at the start values.
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
    /// Runs once, after the last pass or on kill(true); not when the target was destroyed.
    TweenHandle& onComplete(std::function<void()> call);
    /// Runs on real time, so it keeps going while the game's time scale is 0.
    TweenHandle& setUnscaled(bool unscaled = true);
    /// Ends the tween silently when the object is destroyed (for setter tweens on its data).
    TweenHandle& linkTo(Object& object);
    TweenHandle& linkTo(Component& component);

private:
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
