#pragma once
// The player's body in first person: look with pitch and yaw limits, walk, crouch (standing up needs
// headroom), hard landings that lock walking for a while, and footsteps.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {
class CharacterController;
}

namespace game {

class GameControll;

/// What the "Drop" button talks to: the hand inventory.
class DropsItem {
public:
    virtual ~DropsItem() = default;
    virtual void DropItem() = 0;
};

class PlayerController : public engine::Component {
public:
    engine::Handle<GameControll> gameControll;
    engine::Handle<engine::Component> inventory;  ///< the hand inventory on the same body, found when created
    float walkSpeed = 4, crouchSpeed = 2;         ///< metres per second
    bool locked = false;                          ///< no look, no movement
    bool lockedMovement = false;                  ///< look only
    bool canBeCatchen = false;                    ///< the capsule stands on the ground
    float moveSpeed = 4;
    bool playerMoving = false;
    float mouseSensetivity = 1;
    engine::Handle<engine::Object> cameraTransform;  ///< the eye, a child of the body
    float clampX = 0, clampY = 0;                    ///< accumulated pitch (up positive) and yaw, degrees
    float normalHeight = 1.8f, crouchHeight = 1.0f;
    float cameraNormalOffset = 1.6f, cameraCrouchOffset = 0.8f;
    float lerpSpeed = 10;
    uint32_t obstacleLayers = 0xffffffffu;  ///< layer mask (bit n = layer n) of what blocks standing up
    bool clampByY = false;
    engine::Vec2 clampXaxis{-90, 90}, clampYaxis{-90, 90};  ///< x = minimum, y = maximum
    float legsFixTime = 1;
    bool crouch = false;
    engine::Handle<engine::Object> imageStand, imageCrouch;
    std::vector<engine::SoundClip> footSteps;  ///< element 0 is never played
    engine::SoundClip legBreakSound;
    /// Metres walked on the ground between two footsteps; 0 leaves the footsteps to other callers.
    float stepLength = 0;

    ENGINE_INSPECT(PlayerController, gameControll, inventory, walkSpeed, crouchSpeed, locked, lockedMovement,
                   canBeCatchen, moveSpeed, playerMoving, mouseSensetivity, cameraTransform, clampX, clampY,
                   normalHeight, crouchHeight, cameraNormalOffset, cameraCrouchOffset, lerpSpeed,
                   obstacleLayers, clampByY, clampXaxis, clampYaxis, legsFixTime, crouch, imageStand,
                   imageCrouch, footSteps, legBreakSound, stepLength)
    ENGINE_METHODS(PlayerController, FootStepPlay, ToggleCrouch, Headroom)

    /// Plays a random footstep (never clip 0) at a volume that follows the speed.
    void FootStepPlay();
    /// Switches between crouching and standing; standing up needs more headroom than normalHeight.
    void ToggleCrouch();
    /// Headroom above the capsule's bottom: the upward sphere cast's hit distance, or kNoCeiling.
    float Headroom() const;

    static constexpr float kHardLandingSpeed = -7;  ///< vertical speed at or below which a landing hurts
    static constexpr float kMovingSpeed = 0.5f;
    static constexpr float kHeadroomReach = 10;
    static constexpr float kNoCeiling = 3;

protected:
    void awake() override;
    void update() override;

private:
    void look(float dt);
    void walk(float dt);
    void crouchAndButtons(float dt);
    void HardLanding();
    void showStance(bool crouching);
    engine::Routine FixLegs();
    engine::CharacterController* capsule() const;
    void stepSounds(float dt);

    engine::Handle<engine::CharacterController> capsule_;
    bool landingArmed_ = false;
    float fallSpeed_ = 0;  ///< units per second, negative while falling
    float walked_ = 0;     ///< metres on the ground since the last footstep
    /// Footstep clips come from their own generator, so how far the player walks never shifts the
    /// game's own random draws (customers, spots).
    engine::Random stepRandom_;
};

}  // namespace game

// The handle to the controller needs its complete type (as component.h does with object.h).
#include "game/core/game_controll.h"
