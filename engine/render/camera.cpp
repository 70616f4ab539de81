/*
 * Registers cameras and virtual cameras with the world's brain as they awake, and poses the main
 * camera once a frame. Both activation and a priority change draw a stamp from the brain's one
 * counter, which settles ties. The brain keeps handles, so its lookups test each one before use,
 * and endFrame drops the dead ones before it picks a target.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"

namespace engine {

void Camera::awake() { world().service<CameraBrain>().add(*this); }

Camera::Ray Camera::screenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    // At least one pixel each way, so an empty screen cannot divide by zero.
    float w = std::max(screenSize.x, 1.f), h = std::max(screenSize.y, 1.f);
    // Dividing by 360 halves the angle and turns degrees into radians: 60 gives tan(30°), about
    // 0.577.
    float halfHeight = std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
    // The middle pixel gives (0, 0, 1), straight ahead; on a 1600x900 screen at 60 degrees the
    // right edge gives x of about 1.026.
    Vec3 local{(2 * pixel.x / w - 1) * halfHeight * (w / h), (2 * pixel.y / h - 1) * halfHeight, 1};
    return {object().position(), object().transformDirection(local).normalized()};
}

void VirtualCamera::awake() { world().service<CameraBrain>().add(*this); }

void VirtualCamera::onEnable() { stamp_ = world().service<CameraBrain>().nextStamp(); }

// Setting the same priority again still renews the stamp, so the view then wins ties.
void VirtualCamera::setPriority(int priority) {
    priority_ = priority;
    stamp_ = world().service<CameraBrain>().nextStamp();
}

Camera* CameraBrain::mainCamera() const {
    for (auto& h : cameras_)
        if (Camera* c = h.get(); c && c->isMain && c->isActiveAndEnabled()) return c;
    return nullptr;
}

VirtualCamera* CameraBrain::best() const {
    VirtualCamera* top = nullptr;
    for (auto& h : virtuals_) {
        VirtualCamera* v = h.get();
        if (!v || !v->isActiveAndEnabled()) continue;
        if (!top || v->priority_ > top->priority_ ||
            (v->priority_ == top->priority_ && v->stamp_ > top->stamp_))
            top = v;
    }
    return top;
}

void CameraBrain::endFrame(float unscaledDt) {
    std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
    std::erase_if(virtuals_, [](const Handle<VirtualCamera>& h) { return !h; });
    Camera* cam = mainCamera();
    VirtualCamera* target = best();
    if (!cam || !target) {
        // Forgetting the live view makes the next one blend in from where the camera then stands,
        // even if it is the same view.
        live_.reset();
        return;
    }
    Object& body = cam->object();
    if (target != live_.get()) {
        // Blend from wherever the camera is now, which may be half-way through another blend.
        fromPosition_ = body.position();
        fromRotation_ = body.rotation();
        blendElapsed_ = 0;
        blendDuration_ = target->blendTime >= 0 ? target->blendTime : defaultBlend;
        live_ = Handle<VirtualCamera>(*target);
    } else {
        blendElapsed_ += ignoreTimeScale ? unscaledDt : world_.time().deltaTime;
    }
    Object& view = target->object();
    // A zero duration counts as finished, which cuts at once and avoids dividing by zero.
    float t = blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f) : 1.f;
    if (t >= 1) {
        body.setPosition(view.position());
        body.setRotation(view.rotation());
        return;
    }
    // Smoothstep, slow at both ends: t = 0.25 gives 0.156, t = 0.5 gives 0.5.
    float w = t * t * (3 - 2 * t);
    // The target's pose is read anew each frame, so the blend also lands on a moving view.
    body.setPosition(lerp(fromPosition_, view.position(), w));
    body.setRotation(slerp(fromRotation_, view.rotation(), w));
}

}  // namespace engine
