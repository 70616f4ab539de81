#pragma once
// The main camera of the shop: follows the player's eye after every frame's updates, unless a close-up
// has taken it over.
#include "engine/core/component.h"

namespace game {

class CameraManager : public engine::Component {
public:
    inline static engine::Handle<CameraManager> Instance;

    engine::Handle<engine::Object> PlayerPosition;  ///< the eye to follow
    bool active_follow = true;

    ENGINE_INSPECT(CameraManager, PlayerPosition, active_follow)

    static constexpr float kTurnRate = 30;  ///< slerp factor per second towards the eye's rotation

protected:
    void awake() override { Instance = engine::handleOf(*this); }
    void lateUpdate() override;
};

}  // namespace game
