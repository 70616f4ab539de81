#pragma once
// A pet that wanders along its path and stops at random: every kDecideSeconds it decides, with equal
// chance, to walk on (its model plays "walk" and the path runs) or to stand ("idle", path paused).
#include "engine/animation/path.h"
#include "engine/core/component.h"

namespace game {

class RoamingPets : public engine::Component {
public:
    engine::Handle<engine::PathAnimation> myPath;

    ENGINE_INSPECT(RoamingPets, myPath)

    static constexpr float kDecideSeconds = 3;
    static constexpr float kFadeSeconds = 0.1f;

protected:
    void start() override;

private:
    engine::Routine wait();
};

}  // namespace game
