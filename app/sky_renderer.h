#pragma once
// The sky as the backdrop of the 3D view: a vertical gradient (ground, horizon, zenith) with a soft
// sun glow, tinted by the sky material's "_Tint" (grey 0.5 is neutral), scaled by "_Exposure" and
// turned about the vertical by "_Rotation".
#include "app/shader.h"
#include "engine/core/math.h"
#include "engine/render/render_model.h"

namespace client {

struct SkyColors {
    engine::Vec3 zenith, horizon, ground;
};

/// The gradient's colours for a sky as the render model gives it.
SkyColors skyColors(const engine::SkyView& sky);

class SkyRenderer {
public:
    SkyRenderer();
    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    /// Fills the viewport; the camera's orientation and field of view pick what part of the sky shows.
    void draw(const engine::SkyView& sky, engine::Quat cameraRotation, float fovYDegrees, float aspect);

private:
    ShaderProgram program_;
    VertexArray empty_ = makeVertexArray();  // core profile needs one bound for the vertex-less triangle
};

}  // namespace client
