#pragma once
// The full look's light: the sun's shadow map over the shop and the street, and the indoor lamps
// (shapes with the "lamp" surface) that light the room around them.
#include <vector>

#include "app/shader.h"
#include "app/sky_renderer.h"
#include "app/textures.h"
#include "app/view.h"
#include "engine/render/render_model.h"

namespace client {

/// The directional lights the frame is lit by, at most four; a scene without any gets a default sun.
std::vector<engine::LightItem> sceneLights(const engine::RenderFrame& frame);

/// Gives the lit program the frame's lights (uLightCount, uLightDirection, uLightColor: four at the
/// most) and the ambient light from above and below (uAmbientSky, uAmbientGround); it is in use.
void setLightUniforms(const ShaderProgram& program, const engine::RenderFrame& frame,
                      const SkyColors& ambient);

/// World to the sun's clip space for an orthographic shadow over the square of `halfSize` metres
/// around `centre`, looking along `direction`.
Mat4 sunViewProjection(engine::Vec3 direction, engine::Vec3 centre, float halfSize);

void deleteFramebuffer(GLuint id);
using Framebuffer = GlName<deleteFramebuffer>;

/// A depth texture and the framebuffer that renders into it.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    bool ok() const { return ok_; }
    int size() const { return size_; }
    /// Binds it for drawing depth (viewport, cleared depth); unbind by binding framebuffer 0.
    void begin() const;
    GLuint texture() const { return texture_.get(); }

private:
    int size_;
    Framebuffer framebuffer_;
    Texture texture_;
    bool ok_ = false;
};

}  // namespace client
