#pragma once
// Draws the 3D part of a frame from the render model: the sky as the backdrop, every shape lit by
// the scene's directional lights and the sky's ambient light, outline highlights as a slightly larger
// back-face shell in the outline colour, and playing particle effects as small sparks.
#include <map>
#include <string>

#include "app/mesh.h"
#include "app/shader.h"
#include "app/sky_renderer.h"
#include "app/view.h"
#include "engine/render/render_model.h"

namespace client {

/// The camera the frame is drawn from: the main camera, or a fixed view inside the shop door when
/// the scene has none.
engine::CameraView viewCamera(const engine::RenderFrame& frame);

class SceneRenderer {
public:
    SceneRenderer();
    /// False when a shader failed to build (error() says why); draw then does nothing.
    bool ok() const { return lit_.ok() && flat_.ok() && sky_.ok(); }
    std::string error() const;

    /// Draws into the current framebuffer's viewport of that size in pixels.
    void draw(const engine::RenderFrame& frame, int width, int height);

private:
    struct GpuMesh {
        VertexArray vao;
        Buffer vertices, indices;
        GLsizei count = 0;
    };
    struct Placed {
        const GpuMesh* mesh = nullptr;
        Mat4 model;
        Mat3 normal;
        bool twoSided = false;
    };

    static GpuMesh upload(const Mesh& mesh);
    /// The mesh for a shape and the model matrix that sizes it; no mesh for an empty size.
    Placed place(engine::ShapeKind kind, engine::Vec3 position, engine::Quat rotation, engine::Vec3 size);
    const GpuMesh& capsule(float heightInDiameters);
    void updateAmbient(const engine::SkyView& sky);
    void setLights(const engine::RenderFrame& frame);
    void drawLit(const Placed& p, const Mat4& viewProj, engine::Color color);
    void drawFlat(const Placed& p, const Mat4& viewProj, engine::Color color);
    void drawOutlines(const engine::RenderFrame& frame, const Mat4& viewProj, const engine::CameraView& cam,
                      int height);
    void drawEffects(const engine::RenderFrame& frame, const Mat4& viewProj);

    ShaderProgram lit_, flat_;
    SkyRenderer sky_;
    GpuMesh box_, sphere_, cylinder_, plane_;
    std::map<int, GpuMesh> capsules_;  // by height in tenths of the diameter
    SkyColors ambient_{};
    bool ambientKnown_ = false;
    unsigned environmentVersion_ = 0;
};

}  // namespace client
