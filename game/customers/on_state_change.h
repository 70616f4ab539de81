#pragma once
// A state behaviour for the customers' angry state: entering it clears the controller's "angry" flag,
// so the angry walk-off plays once per departure.
#include "engine/animation/animator.h"

namespace game {

struct OnStateChange {
    static void OnStateEnter(engine::Animator& animator) { animator.setBool("angry", false); }
    /// Places the behaviour on a state of a controller.
    static void attach(engine::AnimatorState& state) { state.onEnter.addListener(&OnStateEnter); }
};

}  // namespace game
