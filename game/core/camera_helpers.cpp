/*
 * Four separate components that share no state with one another. The first turns its object
 * towards the player, and the second gathers the points of a guide line from a navigation agent at
 * every fixed step. The third runs the menu's camera tour as three routines, each of which starts
 * the next. The last moves a first-person body from input, keeping its own pitch, yaw and vertical
 * speed from frame to frame.
 */
#include "game/core/camera_helpers.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_controller.h"

namespace game {

// ---- LookAtPlayer ----------------------------------------------------------------------------

void LookAtPlayer::onEnable() {
    engine::Object* p = world().findWithTag("Player");
    if (!p)
        world().log().error("LookAtPlayer on '" + object().name() +
                            "': no object carries the \"Player\" tag");
    player_ = p;
}

void LookAtPlayer::update() {
    engine::Object* p = player_.get();
    if (!p) return;
    engine::Vec3 d = p->position() - object().position();
    d.y = 0;
    // A player straight above or below leaves a vector of no length, which gives no direction to
    // look along, so the last rotation stays.
    if (d.sqrLength() < 1e-10f) return;
    object().setRotation(engine::Quat::lookRotation(d));
}

// ---- MinimapFinder ---------------------------------------------------------------------------

void MinimapFinder::start() {
    startWidth = endWidth = lineWidth;
    linePoints.clear();
}

void MinimapFinder::fixedUpdate() {
    engine::Object* target = destination.get();
    if (!target) {
        world().log().info("Please assign the destination");
        return;
    }
    auto* agent = get<engine::NavAgent>();
    if (!agent) {
        world().log().error("MinimapFinder on '" + object().name() + "' has no NavAgent");
        return;
    }
    agent->setEnabled(true);
    agent->setDestination(target->position());
    linePoints.assign(1, object().position());
    std::vector<engine::Vec3> corners = agent->corners();
    // The object's own position, stored just above without yOffset, stands in for corner 0, so the
    // loop starts at 1.
    for (size_t i = 1; i < corners.size(); ++i)
        linePoints.push_back(corners[i] + engine::Vec3{0, yOffset, 0});
    if (world().time().time >= nextUpdate_) {
        nextUpdate_ = world().time().time + 1.0 / updateRate;
        agent->setEnabled(false);
    }
}

void MinimapFinder::UpdateDestination() { destination = world().findWithTag("Path"); }
void MinimapFinder::HideLine() { startWidth = endWidth = 0; }
void MinimapFinder::ShowLine() { startWidth = endWidth = lineWidth; }
void MinimapFinder::ShowPath() { lineShown = true; }

// ---- UiCameraMain ----------------------------------------------------------------------------

void UiCameraMain::setPath(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(path.size()) || !path[static_cast<size_t>(index)]) {
        world().log().error("UiCameraMain on '" + object().name() + "' has no camera path " +
                            std::to_string(index));
        return;
    }
    path[static_cast<size_t>(index)]->setActive(on);
}

void UiCameraMain::setParachute(bool on) {
    if (engine::Component* c = parachuteRef.get()) c->setEnabled(on);
}

// The paths hand the tour on from 1 to 2 to 3 and back to 1, so it has no end of its own. Each leg
// lasts 20 + 1 = 21 seconds.
engine::Routine UiCameraMain::Path1() {
    setPath(0, true);
    setPath(2, false);
    setParachute(false);
    co_await engine::Wait{kPathSeconds};
    co_await engine::Wait{kFadeSeconds};
    startRoutine("Tour", Path2());
}

engine::Routine UiCameraMain::Path2() {
    setPath(0, false);
    setPath(1, true);
    co_await engine::Wait{kPathSeconds + kFadeSeconds};
    startRoutine("Tour", Path3());
}

engine::Routine UiCameraMain::Path3() {
    if (engine::Animator* fade = screenFade.get()) fade->play("FadeOut");
    setPath(1, false);
    setPath(2, true);
    setParachute(true);
    co_await engine::Wait{kPathSeconds};
    if (engine::Animator* fade = screenFade.get()) fade->play("FadeIn");
    co_await engine::Wait{kFadeSeconds};
    startRoutine("Tour", Path1());
}

// ---- FPSMovement -----------------------------------------------------------------------------

void FPSMovement::update() {
    if (!shouldMove) return;
    float dt = world().time().deltaTime;
    move(dt);
    turn(dt);
}

void FPSMovement::move(float dt) {
    auto* body = get<engine::CharacterController>();
    if (!body) {
        world().log().error("FPSMovement on '" + object().name() + "' has no CharacterController");
        return;
    }
    auto& input = world().service<engine::Input>();
    // A small fixed downward speed holds the body to the floor; without it gravity would add up
    // for as long as the body stands there.
    if (body->isGrounded() && velocityY_ < 0) velocityY_ = -2;
    float h = input.axis("Horizontal"), v = input.axis("Vertical");
    if (auto* anim = object().getInChildren<engine::Animator>())
        if (anim->hasParameter("Walk"))
            anim->setBool("Walk", std::fabs(h) > kWalkThreshold || std::fabs(v) > kWalkThreshold);
    engine::Vec3 dir = object().right() * h + object().forward() * v;
    // Normalizing keeps diagonal movement as fast as straight movement. Input close to zero
    // becomes a zero vector, because a vector without length has no direction to normalize.
    dir = dir.length() < 0.00001f ? engine::Vec3::zero() : dir.normalized();
    body->move(dir * speed * dt);
    // The launch speed that reaches jumpHeight against gravity: the defaults give sqrt(5 * -2 *
    // -9.81) = sqrt(98.1), about 9.9 units per second. With a positive jumpHeight, gravity must
    // stay negative, or the root has no real result.
    if (body->isGrounded() && input.buttonDown("Jump")) velocityY_ = std::sqrt(jumpHeight * -2 * gravity);
    velocityY_ += gravity * dt;
    // Falling is a second move of its own, so speed does not scale it. The time step counts twice,
    // once to turn gravity into speed and once to turn speed into distance.
    body->move(engine::Vec3{0, velocityY_, 0} * dt);
}

void FPSMovement::turn(float dt) {
    auto& input = world().service<engine::Input>();
    float mx = input.axis("Mouse X"), my = input.axis("Mouse Y");
    if (std::fabs(my) > kLookThreshold)
        pitch_ = std::clamp(pitch_ + my * dt * LookSpeed, minRotationX, maxRotationX);
    if (std::fabs(mx) > kLookThreshold) yaw_ += mx * dt * LookSpeed;
    object().setEulerAngles({-pitch_, yaw_, 0});
}

void FPSMovement::SetChild(engine::Object& parent) { object().setParent(&parent); }
void FPSMovement::UnParent() { object().setParent(nullptr); }

}  // namespace game
