#pragma once
// Draws the 3D part of a frame from the render model: the sky as the backdrop, every shape lit by
// the scene's directional lights and the sky's ambient light, outline highlights as a slightly larger
// back-face shell in the outline colour, and playing particle effects as small sparks.
#include <memory>
#include <string>

#include "app/look_renderer.h"
#include "app/shader.h"
#include "app/shape_meshes.h"
#include "app/sky_renderer.h"
#include "app/view.h"
#include "engine/render/render_model.h"

namespace client {

/// The camera the frame is drawn from: the main camera, or a fixed view inside the shop door when
/// the scene has none.
engine::CameraView viewCamera(const engine::RenderFrame& frame);

class SceneRenderer {
public:
    /// `flat`: plain lit colours only; otherwise the full look (surfaces, models, lamps, sun shadow).
    explicit SceneRenderer(bool flat = false);
    ~SceneRenderer();
    /// False when a shader failed to build (error() says why); draw then does nothing.
    bool ok() const { return lit_.ok() && flat_.ok() && sky_.ok() && (!look_ || look_->ok()); }
    /// Switches between the flat and the full look (the frame-time comparison does, frame by frame);
    /// the full look's textures and meshes are made on its first use and kept.
    void setFlat(bool flat);
    bool flat() const { return flatLook_; }
    std::string error() const;

    /// Draws into the current framebuffer's viewport of that size in pixels.
    void draw(const engine::RenderFrame& frame, int width, int height);

private:
    Placed place(engine::ShapeKind kind, engine::Vec3 position, engine::Quat rotation, engine::Vec3 size) {
        return shapes_.place(kind, position, rotation, size);
    }
    void updateAmbient(const engine::SkyView& sky);
    void setLights(const engine::RenderFrame& frame);
    void drawLit(const Placed& p, const Mat4& viewProj, engine::Color color);
    void drawFlat(const Placed& p, const Mat4& viewProj, engine::Color color);
    void drawOutlines(const engine::RenderFrame& frame, const Mat4& viewProj, const engine::CameraView& cam,
                      int height);
    void drawEffects(const engine::RenderFrame& frame, const Mat4& viewProj);

    ShaderProgram lit_, flat_;
    SkyRenderer sky_;
    ShapeMeshes shapes_;
    std::unique_ptr<LookRenderer> look_;  // made when the full look is first wanted
    bool flatLook_ = false;
    SkyColors ambient_{};
    bool ambientKnown_ = false;
    unsigned environmentVersion_ = 0;
};

}  // namespace client
