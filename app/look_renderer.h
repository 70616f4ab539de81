#pragma once
// The full look: shapes with their surfaces (procedural textures laid on in the shape's own metres),
// models in place of the shapes that name one, lit by the sun with its shadow, the sky's ambient
// light and the room's lamps. The flat look is SceneRenderer's own lit colours.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/lighting.h"
#include "app/models/model.h"
#include "app/shape_meshes.h"
#include "app/sky_renderer.h"
#include "app/textures.h"
#include "engine/render/render_model.h"

namespace engine {
class Appearance;
}

namespace client {

/// A lamp's light position.
struct Vec3Light {
    float x, y, z;
};

class LookRenderer {
public:
    explicit LookRenderer(ShapeMeshes& shapes);
    bool ok() const { return program_.ok() && depth_.ok() && shadow_.ok(); }
    std::string error() const;

    /// Reads the frame's dressing, poses its models and draws the sun's shadow map. Leaves the
    /// shadow framebuffer bound: the caller binds its own and sets the viewport.
    void beginFrame(const engine::RenderFrame& frame, const engine::CameraView& camera,
                    const SkyColors& ambient);
    /// Makes the look's program current (with this frame's lights).
    void use() const { program_.use(); }
    /// Draws one item of the frame passed to beginFrame: its model, or its shape with its surface.
    void draw(const engine::DrawItem& item, const Mat4& viewProj);

private:
    struct ModelMesh {
        VertexArray vao;
        Buffer vertices, indices;
        GLsizei count = 0;
    };
    /// What an item is dressed as this frame.
    struct Dressed {
        const models::Model* model = nullptr;
        Mat4 base;                // the model's place in the world, fitted to the shape
        std::vector<Mat4> parts;  // each part's pose in the model
        GLuint texture = 0;
        float metresPerRepeat = 1;
        bool glows = false;
        bool casts = true;
        bool covered = false;  // a figure's part whose model is drawn instead
    };

    /// The whole model in one mesh; each vertex carries its part's number, posed by uParts.
    const ModelMesh& meshOf(const models::Model& model);
    Dressed dress(const engine::DrawItem& item, const engine::Appearance* look, float seconds);
    void drawShadows(const engine::RenderFrame& frame);
    /// Whether item i of the frame casts into the shadow map.
    bool casts(size_t i) const;
    /// A hash of what the shadow map depends on: the sun's view and every caster's pose and size.
    uint64_t shadowKey(const engine::RenderFrame& frame) const;
    void setFrameUniforms(const engine::RenderFrame& frame, const SkyColors& ambient);
    void drawModel(const engine::DrawItem& item, const Dressed& d, const Mat4& viewProj);
    /// Passes the shader only the lamps that reach the item (most things are near one or two).
    void setLampsFor(const engine::DrawItem& item);
    /// Sets uParts (of the look's or the depth program) to the poses, or to one identity for shapes.
    void setParts(GLint location, const std::vector<Mat4>* poses);

    /// Locations of the uniforms set per draw (looking them up by name each time costs).
    struct Uniforms {
        GLint mvp = -1, model = -1, normal = -1, colour = -1, textured = -1, glows = -1, texScale = -1;
        GLint parts = -1, depthMvp = -1, depthParts = -1, lampCount = -1, lampPosition = -1, texOffset = -1;
    };

    ShapeMeshes& shapes_;
    ShaderProgram program_, depth_;
    Uniforms u_;
    SurfaceTextures textures_;
    ShadowMap shadow_;
    Mat4 sunMatrix_;                // the sun's view wanted this frame
    Mat4 drawnSunMatrix_;           // the one the shadow map holds
    std::vector<Vec3Light> lamps_;  // this frame's lamps
    uint64_t lampMask_ = ~0ULL;     // which of them the shader holds now
    uint64_t shadowKey_ = 0;
    int framesSinceShadow_ = 0;
    std::map<const models::Model*, ModelMesh> meshes_;
    const engine::RenderFrame* frame_ = nullptr;
    std::vector<Dressed> dressed_;  // parallel to the frame's items
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace client
