/*
 * Works out the light for a frame and holds the depth target for the sun's shadow. sceneLights
 * picks the lights and setLightUniforms uploads that same list, so its first entry is the one to
 * give sunViewProjection when the shadow is to match light 0. A ShadowMap is drawn into after
 * begin, with that matrix as the projection, and its texture is then sampled with a depth
 * comparison.
 */
#include "app/lighting.h"

#include <algorithm>

namespace client {

using engine::Vec3;

namespace {
constexpr int kMaxLights = 4;
}

std::vector<engine::LightItem> sceneLights(const engine::RenderFrame& frame) {
    std::vector<engine::LightItem> lights(
        frame.lights.begin(),
        frame.lights.begin() + std::min(frame.lights.size(), static_cast<size_t>(kMaxLights)));
    if (lights.empty())  // a scene without a light still shows its shapes
        lights.push_back({engine::Quat::euler({50, -30, 0}) * Vec3::forward(), {1, 0.96f, 0.9f, 1}, 0.9f});
    return lights;
}

void setLightUniforms(const ShaderProgram& program, const engine::RenderFrame& frame,
                      const SkyColors& ambient) {
    std::vector<engine::LightItem> lights = sceneLights(frame);
    // sceneLights returns one to four lights, so the indices stay inside these arrays; slots
    // without a light stay zero, since all four are uploaded.
    float dirs[kMaxLights * 3] = {}, colours[kMaxLights * 3] = {};
    for (size_t i = 0; i < lights.size(); ++i) {
        Vec3 d = lights[i].direction.normalized();
        dirs[i * 3] = d.x, dirs[i * 3 + 1] = d.y, dirs[i * 3 + 2] = d.z;
        // The default sun's 1, 0.96, 0.9 at intensity 0.9 goes out as 0.9, 0.864, 0.81.
        colours[i * 3] = lights[i].color.r * lights[i].intensity;
        colours[i * 3 + 1] = lights[i].color.g * lights[i].intensity;
        colours[i * 3 + 2] = lights[i].color.b * lights[i].intensity;
    }
    glUniform1i(program.uniform("uLightCount"), static_cast<GLint>(lights.size()));
    glUniform3fv(program.uniform("uLightDirection"), kMaxLights, dirs);
    glUniform3fv(program.uniform("uLightColor"), kMaxLights, colours);
    glUniform3f(program.uniform("uAmbientSky"), ambient.zenith.x, ambient.zenith.y, ambient.zenith.z);
    glUniform3f(program.uniform("uAmbientGround"), ambient.ground.x, ambient.ground.y, ambient.ground.z);
}

Mat4 sunViewProjection(Vec3 direction, Vec3 centre, float halfSize) {
    Vec3 forward = direction.normalized();
    // Within about 8 degrees of vertical, world up is nearly parallel to the view direction and
    // gives no steady roll, so forward takes its place.
    Vec3 up = std::abs(forward.y) > 0.99f ? Vec3::forward() : Vec3::up();
    engine::Quat facing = engine::Quat::lookRotation(forward, up);
    constexpr float kDepth = 60;  // metres in front of and behind the centre the shadow covers
    Mat4 view = viewFrom(centre - forward * kDepth, facing);
    Mat4 ortho;
    // With a halfSize of 16, a point 8 metres to the side lands at 0.5.
    ortho.at(0, 0) = 1 / halfSize;
    ortho.at(1, 1) = 1 / halfSize;
    // The centre, 60 metres ahead of the sun's viewpoint, gets 60 / 60 - 1 = 0.
    ortho.at(2, 2) = 1 / kDepth;  // camera z 0..2*depth to -1..1
    ortho.at(2, 3) = -1;
    return ortho * view;
}

void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }

ShadowMap::ShadowMap(int size) : size_(size) {
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    texture_ = Texture(tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering with comparison gives four-tap soft edges for one lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the covered square everything is in the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 passes the less-or-equal test for references up to 1.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &fbo);
    framebuffer_ = Framebuffer(fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    // With no colour attachment, the draw and read buffers must be none for the framebuffer to be
    // complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace client
