#pragma once
// Components that move on with time (animators, path followers, path animations, timelines) and
// the service that advances them once per frame after routines, in the order they woke.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service.h"

namespace engine {

class World;

class AnimatedComponent : public Component {
public:
    /// Advance on real time, so it keeps going while the game's time scale is 0 (pause menus).
    bool unscaledTime = false;

    void awake() final;

protected:
    friend class AnimatorService;
    /// dt is positive; inactive or disabled components are not advanced.
    virtual void animate(float dt) = 0;
};

class AnimatorService : public Service {
public:
    explicit AnimatorService(World& world) : world_(world) {}

    void add(AnimatedComponent& c) { members_.emplace_back(c); }
    void advance(float scaledDt) override;

private:
    World& world_;
    std::vector<Handle<AnimatedComponent>> members_;
};

}  // namespace engine
