#pragma once
// A walker that patrols waypoints on its navigation agent, round and round; its walking animation
// sets the agent's speed, as for customers.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/nav/nav_agent.h"

namespace game {

class NpcMove : public engine::Component {
public:
    float accuracy = 3;  ///< arrival radius (metres)
    int count = 0;       ///< the waypoint walked to
    std::vector<engine::Handle<engine::Object>> points;
    engine::Handle<engine::NavAgent> agent;
    engine::Handle<engine::Animator> anim;

    ENGINE_INSPECT(NpcMove, accuracy, count, points, agent, anim)

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    /// Sends the agent to points[count]; false (logged once) when there is no such waypoint.
    bool walkToCurrent();

    bool lost_ = false;  // the waypoints are unusable; logged once
};

}  // namespace game
