#include "engine/animation/animated.h"

#include "engine/core/world.h"

namespace engine {

void AnimatedComponent::awake() { world().service<AnimatorService>().add(*this); }

void AnimatorService::advance(float scaledDt) {
    float unscaledDt = world_.time().unscaledDeltaTime;
    bool gone = false;
    // By index with a fixed count: members woken meanwhile (an event that spawns) start next frame.
    size_t count = members_.size();
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = members_[i].get();
        if (!c) {
            gone = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        float dt = c->unscaledTime ? unscaledDt : scaledDt;
        if (dt > 0) c->animate(dt);
    }
    if (gone) std::erase_if(members_, [](const Handle<AnimatedComponent>& h) { return !h; });
}

}  // namespace engine
