#pragma once
// What the client draws this frame, gathered from the world in scene order: every visible shape of
// an active object with its world pose, colour and highlight, the camera, lights, sky and effects.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/shape.h"

namespace engine {

class World;

struct DrawItem {
    const Object* object = nullptr;
    ShapeKind kind = ShapeKind::Box;
    Vec3 position;
    Quat rotation;
    Vec3 size;  ///< the shape's size times the object's world scale
    /// The shape's colour times its renderer's first material "_Color" (when it has one).
    Color color;
    Vec2 textureOffset;  ///< of "_MainTex", from the first material that slides it
    bool outlined = false;
    Color outlineColor;
    float outlineWidth = 0;
    OutlineQuality outlineQuality = OutlineQuality::Medium;
};

struct CameraView {
    bool present = false;
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor;
};

struct LightItem {
    Vec3 direction;
    Color color;
    float intensity = 1;
};

struct SkyView {
    Color tint{0.5f, 0.5f, 0.5f, 0.5f};
    float exposure = 1;
    float rotation = 0;  ///< degrees about the vertical
    unsigned environmentVersion = 0;
};

struct EffectItem {
    const Object* object = nullptr;
    Vec3 position;
    float time = 0;  ///< seconds since it started
};

struct RenderFrame {
    CameraView camera;
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;
    SkyView sky;
    std::vector<EffectItem> effects;  ///< playing particle effects
};

RenderFrame collectRenderFrame(const World& world);

}  // namespace engine
