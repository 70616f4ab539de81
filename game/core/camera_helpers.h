#pragma once
// Small camera-facing helpers: a sign that faces the player, the guide line to a destination, the menu
// scene's camera tour, and a self-contained first-person mover.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace engine {
class CharacterController;
class NavAgent;
}  // namespace engine

namespace game {

/// Turns about the vertical axis only, so that it faces the object tagged "Player".
class LookAtPlayer : public engine::Component {
    ENGINE_TYPE(LookAtPlayer)

protected:
    void onEnable() override;
    void update() override;

private:
    engine::Handle<engine::Object> player_;
};

/// The guide line from the object along its navigation path to a destination. The line's points and
/// widths are kept here for the client to draw.
class MinimapFinder : public engine::Component {
public:
    engine::Handle<engine::Object> destination;
    float lineWidth = 0.2f;
    float updateRate = 2;  ///< path refreshes per second
    float yOffset = 0.1f;  ///< raises the line's corners above the floor
    std::vector<engine::Vec3> linePoints;
    float startWidth = 0, endWidth = 0;
    bool lineShown = false;

    ENGINE_INSPECT(MinimapFinder, destination, lineWidth, updateRate, yOffset, linePoints, startWidth,
                   endWidth, lineShown)
    ENGINE_METHODS(MinimapFinder, UpdateDestination, HideLine, ShowLine, ShowPath)

    /// The object tagged "Path" becomes the destination.
    void UpdateDestination();
    void HideLine();
    void ShowLine();
    void ShowPath();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    double nextUpdate_ = 0;
};

/// The menu scene's camera tour over three paths, fading between rounds.
class UiCameraMain : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> path;  ///< the three camera paths
    engine::Handle<engine::Component> parachuteRef;    ///< the parachute delivery, off on the first two paths
    engine::Handle<engine::Animator> screenFade;       ///< states "FadeOut" and "FadeIn"

    ENGINE_INSPECT(UiCameraMain, path, parachuteRef, screenFade)

    static constexpr float kPathSeconds = 20;
    static constexpr float kFadeSeconds = 1;

protected:
    void start() override { startRoutine("Tour", Path1()); }

private:
    engine::Routine Path1();
    engine::Routine Path2();
    engine::Routine Path3();
    void setPath(int index, bool on);
    void setParachute(bool on);
};

/// A free first-person mover with its own gravity and jump.
class FPSMovement : public engine::Component {
public:
    float gravity = -9.81f;
    float speed = 12;
    float LookSpeed = 45;
    float jumpHeight = 5;
    float minRotationX = -80, maxRotationX = 80;  ///< pitch limits, degrees
    bool shouldMove = true;

    ENGINE_INSPECT(FPSMovement, gravity, speed, LookSpeed, jumpHeight, minRotationX, maxRotationX, shouldMove,
                   pitch_, yaw_, velocityY_)
    ENGINE_METHODS(FPSMovement, SetChild, UnParent)

    void SetChild(engine::Object& parent);
    void UnParent();

    static constexpr float kWalkThreshold = 0.1f;
    static constexpr float kLookThreshold = 0.3f;

protected:
    void update() override;

private:
    void move(float dt);
    void turn(float dt);

    float pitch_ = 0, yaw_ = 0, velocityY_ = 0;
};

}  // namespace game
