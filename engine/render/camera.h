#pragma once
// Cameras. The main camera is what the client renders from. Virtual cameras are placed views with a
// priority: while any is active, the camera brain drives the main camera's pose to the active one
// with the highest priority (on a tie, the one activated or re-prioritised last), blending over a
// blend time whenever that changes. With none active the main camera is left where game code puts it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service.h"

namespace engine {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClip = 0.3f;   ///< metres
    float farClip = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool isMain = false;

    void awake() override;

    ENGINE_INSPECT(Camera, fieldOfView, nearClip, farClip, clearColor, isMain)

    /// The ray from the camera through a screen pixel (origin bottom left, y up) of a screen that
    /// size, as the client projects: the vertical field of view over the screen's height.
    struct Ray {
        Vec3 origin;
        Vec3 direction;  ///< unit length
    };
    Ray screenPointToRay(Vec2 pixel, Vec2 screenSize) const;
};

class VirtualCamera : public Component {
public:
    /// Seconds to blend in when this view takes over; negative: the brain's default.
    float blendTime = -1;

    int priority() const { return priority_; }
    void setPriority(int priority);

    void awake() override;
    void onEnable() override;

    ENGINE_TYPE(VirtualCamera)
    void inspect(Inspector& in) override { in.fields("priority, blendTime", priority_, blendTime); }

private:
    friend class CameraBrain;
    int priority_ = 10;
    unsigned stamp_ = 0;  // when it was last activated or re-prioritised
};

class CameraBrain : public Service {
public:
    explicit CameraBrain(World& world) : world_(world) {}

    float defaultBlend = 2;  ///< seconds, eased in and out; 0 cuts
    bool ignoreTimeScale = false;

    /// The first active, enabled camera marked main.
    Camera* mainCamera() const;
    /// The virtual camera driving the main camera, if any.
    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return live_ && blendElapsed_ < blendDuration_; }

    void add(Camera& c) { cameras_.emplace_back(c); }
    void add(VirtualCamera& v) { virtuals_.emplace_back(v); }
    unsigned nextStamp() { return ++stamp_; }

    /// Poses the main camera; after late updates, so it has the last word on the frame.
    void endFrame(float unscaledDt) override;

private:
    VirtualCamera* best() const;

    World& world_;
    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<VirtualCamera>> virtuals_;
    Handle<VirtualCamera> live_;
    Vec3 fromPosition_;
    Quat fromRotation_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    unsigned stamp_ = 0;
};

}  // namespace engine
