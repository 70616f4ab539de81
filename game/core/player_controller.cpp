/*
 * Turns input into first-person motion. Each frame update refreshes the grounded flag, then runs
 * look, walk and crouchAndButtons in that order; locked stops all three, lockedMovement the last
 * two. walk moves the capsule first, so crouchAndButtons judges a landing from the contact after
 * that move. The crouch flag is the shared target: ToggleCrouch and HardLanding set it, and
 * crouchAndButtons eases the capsule and eye toward it over the following frames.
 */
#include "game/core/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_manager.h"

namespace game {

void PlayerController::awake() {
    capsule_ = get<engine::CharacterController>();
    stepRandom_.reseed(world().config().seed);
    // The inventory is found by its DropsItem interface, so its concrete class need not be known
    // here; the first match wins.
    for (auto& c : object().components())
        if (dynamic_cast<DropsItem*>(c.get())) {
            inventory = engine::Handle<engine::Component>(c.get());
            break;
        }
}

engine::CharacterController* PlayerController::capsule() const { return capsule_.get(); }

void PlayerController::update() {
    engine::CharacterController* body = capsule();
    // This check covers walk, stepSounds and crouchAndButtons, which use the capsule without
    // testing it again.
    if (!body) {
        world().log().error("PlayerController on '" + object().name() + "' has no CharacterController");
        return;
    }
    // Set before the lock checks, so the flag stays current even while the player is locked.
    canBeCatchen = body->isGrounded();
    if (locked) return;
    float dt = world().time().deltaTime;
    look(dt);
    // Gravity is applied in walk, so while either lock holds this component does not move the
    // capsule, not even downward.
    if (lockedMovement) return;
    walk(dt);
    crouchAndButtons(dt);
}

void PlayerController::look(float dt) {
    auto& input = world().service<engine::Input>();
    float yaw = input.axis("Mouse X") * 2 * mouseSensetivity * dt;
    float pitch = input.axis("Mouse Y") * 2 * mouseSensetivity * dt;
    // The totals are clamped and the frame's step is zeroed with them, so the rotate calls below
    // add nothing past a limit. With a maximum of 90, a total of 88 and a step of 5 give 93: the
    // total returns to 90 and the step becomes 0.
    clampX += pitch;
    clampY += yaw;
    engine::Object* eye = cameraTransform.get();
    // Pitch angles of the eye grow downward, so the upper limit pins the eye at the lower angle.
    if (clampX > clampXaxis.y) {
        clampX = clampXaxis.y;
        if (eye) eye->setLocalEulerAngles({clampXaxis.x, 0, 0});
        pitch = 0;
    } else if (clampX < clampXaxis.x) {
        clampX = clampXaxis.x;
        if (eye) eye->setLocalEulerAngles({clampXaxis.y, 0, 0});
        pitch = 0;
    }
    // At a limit clampY is written as the body's local Y angle, so the total and that angle must
    // count from the same zero.
    if (clampByY && (clampY > clampYaxis.y || clampY < clampYaxis.x)) {
        clampY = std::clamp(clampY, clampYaxis.x, clampYaxis.y);
        engine::Vec3 e = object().localEulerAngles();
        object().setLocalEulerAngles({e.x, clampY, e.z});
        yaw = 0;
    }
    if (eye) eye->rotate({-pitch, 0, 0});
    object().rotate({0, yaw, 0});
}

void PlayerController::walk(float dt) {
    engine::CharacterController* body = capsule();
    auto& input = world().service<engine::Input>();
    float h = input.axis("Horizontal") * moveSpeed;
    float v = input.axis("Vertical") * moveSpeed;
    engine::Vec3 velocity = object().forward() * v + object().right() * h;
    // The capsule carries its own fall: it starts again from rest on the ground.
    if (body->isGrounded()) fallSpeed_ = 0;
    // Gravity is added even just after the reset, so a grounded capsule still gets a small
    // downward move each frame. The sum is a speed; multiplying by dt below turns it into a
    // distance.
    fallSpeed_ += world().service<engine::PhysicsWorld>().gravity().y * dt;
    velocity.y = fallSpeed_;
    body->move(velocity * dt);
    // Read back from the capsule after the move rather than taken from the input, with vertical
    // speed included.
    playerMoving = body->velocity().length() > kMovingSpeed;
    stepSounds(dt);
}

void PlayerController::stepSounds(float dt) {
    engine::CharacterController* body = capsule();
    if (stepLength <= 0 || !body->isGrounded() || !playerMoving) {
        walked_ = 0;  // the next walk starts with a step after a whole stride
        return;
    }
    engine::Vec3 v = body->velocity();
    // Only horizontal distance counts toward a stride, so slopes do not shorten it.
    walked_ += std::hypot(v.x, v.z) * dt;
    if (walked_ < stepLength) return;
    // The remainder is kept so that strides stay even: with a stepLength of 2, reaching 2.3 plays
    // a step and leaves 0.3.
    walked_ -= stepLength;
    FootStepPlay();
}

void PlayerController::crouchAndButtons(float dt) {
    engine::CharacterController* body = capsule();
    if (!body->isGrounded()) {
        // The fall speed is remembered while airborne because it can no longer be read once the
        // capsule has landed; the first grounded frame uses the flag up.
        if (body->velocity().y <= kHardLandingSpeed) landingArmed_ = true;
    } else if (landingArmed_) {
        landingArmed_ = false;
        HardLanding();
    }
    // Capped at 1 so that a long frame lands on the target instead of overshooting: at lerpSpeed
    // 10, a frame of 0.2 s would give 2.
    float f = std::min(1.f, dt * lerpSpeed);
    body->height = engine::lerp(body->height, crouch ? crouchHeight : normalHeight, f);
    // Lowering the centre by half the lost height keeps the feet in place: from 1.8 down to 1.0
    // the centre is -0.4 and the bottom stays at -0.9.
    body->center = {0, -(normalHeight - body->height) / 2, 0};
    if (engine::Object* eye = cameraTransform.get()) {
        engine::Vec3 p = eye->localPosition();
        p.y = engine::lerp(p.y, crouch ? cameraCrouchOffset : cameraNormalOffset, f);
        eye->setLocalPosition(p);
    }
    auto& input = world().service<engine::Input>();
    if (body->isGrounded() && input.buttonDown("Crouch")) ToggleCrouch();
    if (input.buttonDown("Drop")) {
        if (GameControll* gc = gameControll.get()) {
            gc->DropItem();
        } else {
            world().log().error("PlayerController on '" + object().name() +
                                "' has no gameControll to drop with");
        }
    }
}

float PlayerController::Headroom() const {
    engine::CharacterController* body = capsule();
    if (!body) return kNoCeiling;
    engine::Vec3 bottom = object().position() + body->center - engine::Vec3::up() * (body->height / 2);
    auto hit = world().service<engine::PhysicsWorld>().sphereCast(bottom, body->radius, engine::Vec3::up(),
                                                                  kHeadroomReach, obstacleLayers);
    return hit ? hit->distance : kNoCeiling;
}

void PlayerController::ToggleCrouch() {
    if (crouch) {
        // Only standing up can be refused. With a normalHeight of 1.8, a hit at 1.5 keeps the
        // player crouched, while kNoCeiling, 3, lets them rise.
        if (Headroom() <= normalHeight) return;
        crouch = false;
        moveSpeed = walkSpeed;
        showStance(false);
    } else {
        crouch = true;
        moveSpeed = crouchSpeed;
        showStance(true);
    }
}

void PlayerController::showStance(bool crouching) {
    setActive(imageStand, !crouching);
    setActive(imageCrouch, crouching);
}

// Snaps to the crouched pose instead of easing into it. FixLegs later lifts only the movement
// lock, so the player stays crouched until ToggleCrouch succeeds.
void PlayerController::HardLanding() {
    lockedMovement = true;
    crouch = true;
    moveSpeed = crouchSpeed;
    showStance(true);
    if (engine::CharacterController* body = capsule()) body->height = crouchHeight;
    if (engine::Object* eye = cameraTransform.get()) eye->setLocalPosition({0, cameraCrouchOffset, 0});
    if (auto* source = get<engine::AudioSource>()) source->playOneShot(legBreakSound);
    startRoutine("FixLegs", FixLegs());
}

engine::Routine PlayerController::FixLegs() {
    co_await engine::Wait{legsFixTime};
    lockedMovement = false;
}

void PlayerController::FootStepPlay() {
    if (footSteps.size() < 2) {
        world().log().error("PlayerController on '" + object().name() +
                            "' needs at least two footSteps clips");
        return;
    }
    auto* source = get<engine::AudioSource>();
    if (!source) {
        world().log().error("PlayerController on '" + object().name() + "' has no AudioSource for footsteps");
        return;
    }
    // Starts at 1 to leave out clip 0; four clips give 1 to 3. The size check above keeps this
    // range from being empty.
    int i = stepRandom_.rangeInclusive(1, static_cast<int>(footSteps.size()) - 1);
    // Walking at 4 gives a volume of about 0.67, crouching at 2 about 0.33.
    source->volume = moveSpeed / 6;
    source->playOneShot(footSteps[static_cast<size_t>(i)]);
}

}  // namespace game
