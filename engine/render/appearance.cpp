#include "engine/render/appearance.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float kSmoothing = 0.2f;  // share of a new frame's speed; about a tenth of a second at 60 Hz
constexpr float kTeleport = 5;      // metres in one frame: a placement, not a walk
}  // namespace

const Animator* Appearance::animator() const { return object().getInParent<Animator>(); }

void Appearance::onEnable() { known_ = false; }

void Appearance::lateUpdate() {
    Vec3 now = object().position();
    float dt = world().time().deltaTime;
    if (known_ && dt > 0) {
        float moved = (now - last_).length();
        if (moved > kTeleport) moved = 0;
        walked_ += moved;
        float measured = moved / dt;
        speed_ += (measured - speed_) * kSmoothing;
    }
    last_ = now;
    known_ = true;
}

}  // namespace engine
