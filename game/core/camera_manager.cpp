/*
 * Copies the eye's position to the camera outright and eases the camera's rotation towards the
 * eye's, unless following is switched off.
 */
#include "game/core/camera_manager.h"

#include <cmath>

#include "engine/core/world.h"

namespace game {

void CameraManager::lateUpdate() {
    if (!active_follow) return;
    engine::Object* eye = PlayerPosition.get();
    if (!eye) return;
    engine::Object& cam = object();
    cam.setPosition(eye->position());
    engine::Quat target = eye->rotation();
    // Opposite quaternions are the same rotation, hence the absolute value. At 60 frames per
    // second the factor is 30 / 60 = 0.5.
    if (std::fabs(engine::dot(cam.rotation(), target)) <= 0.999999f)
        cam.setRotation(engine::slerp(cam.rotation(), target, world().time().deltaTime * kTurnRate));
}

}  // namespace game
