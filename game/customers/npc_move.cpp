/*
 * Walks an agent around a ring of waypoints. Every step goes through walkToCurrent, which checks
 * the waypoint and the agent before setting a destination; its first failure sets lost_, which
 * ends the patrol for good.
 */
#include "game/customers/npc_move.h"

#include "engine/core/world.h"

namespace game {

void NpcMove::start() {
    if (!anim) anim = engine::Handle<engine::Animator>(get<engine::Animator>());
    if (!agent) agent = engine::Handle<engine::NavAgent>(get<engine::NavAgent>());
    walkToCurrent();
}

bool NpcMove::walkToCurrent() {
    // The range checks come first, so points is never indexed out of bounds.
    bool known = count >= 0 && count < static_cast<int>(points.size()) && points[static_cast<size_t>(count)];
    if (!known || !agent) {
        if (!lost_)
            world().log().error(
                "NpcMove '" + object().name() + "' has no " +
                (agent ? "waypoint " + std::to_string(count) : std::string("navigation agent")) +
                " to walk to");
        lost_ = true;
        return false;
    }
    agent->setDestination(points[static_cast<size_t>(count)]->position());
    return true;
}

void NpcMove::update() {
    // The indexing below has no range check of its own; it relies on walkToCurrent having set
    // lost_ for a bad count.
    if (lost_) return;
    const auto& target = points[static_cast<size_t>(count)];
    if (!target) {
        walkToCurrent();  // the waypoint is gone: logged, and the walker stops
        return;
    }
    if (engine::distance(object().position(), target->position()) >= accuracy) return;
    // With three waypoints, count runs 0, 1, 2 and then back to 0.
    count = (count + 1) % static_cast<int>(points.size());
    walkToCurrent();
}

void NpcMove::lateUpdate() {
    // The walking animation carries the walker: its displacement over the frame sets the speed.
    float dt = world().time().deltaTime;
    // A frame of zero length would divide by zero below.
    if (dt <= 0 || !anim || !agent) return;
    float displacement = anim->rootMotionSpeed() * dt;
    agent->setSpeed(displacement / dt);
}

}  // namespace game
