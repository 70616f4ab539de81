/*
 * Paints the sky as one triangle over the whole viewport, with the colour worked out for each
 * pixel from its view direction. draw() turns the camera's rotation into three axes and the field
 * of view into a scale, from which the fragment shader rebuilds that direction. It overwrites the
 * colours already there, so it has to come before the scene's geometry.
 */
#include "app/sky_renderer.h"

#include <numbers>

namespace client {
namespace {

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), which covers the viewport without a
// vertex buffer or a diagonal seam.
const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Sky and ground both start from uHorizon at d.y = 0, so they meet without an edge. The ground
// colour is reached in full at d.y = -0.25.
const char* kFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 outColor;
uniform vec3 uRight, uUp, uForward;
uniform vec2 uScale;        // tan(fov/2) * aspect, tan(fov/2)
uniform vec3 uZenith, uHorizon, uGround;
uniform vec2 uSun;          // sun direction on the ground plane (x, z), turned by the sky rotation
void main() {
    vec3 d = normalize(uForward + vNdc.x * uScale.x * uRight + vNdc.y * uScale.y * uUp);
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    vec3 ground = mix(uHorizon, uGround, clamp(-d.y * 4.0, 0.0, 1.0));
    vec3 c = d.y >= 0.0 ? sky : ground;
    float glow = max(dot(normalize(vec3(uSun.x, 0.35, uSun.y)), d), 0.0);
    c += uHorizon * 0.35 * pow(glow, 24.0);
    outColor = vec4(c, 1.0);
}
)";

// The factor 2 makes a tint of 0.5 neutral: 0.5 * 2 leaves the colour as it was at exposure 1.
engine::Vec3 times(engine::Vec3 c, engine::Color tint, float exposure) {
    return {c.x * tint.r * 2 * exposure, c.y * tint.g * 2 * exposure, c.z * tint.b * 2 * exposure};
}

}  // namespace

SkyColors skyColors(const engine::SkyView& sky) {
    return {times({0.30f, 0.52f, 0.85f}, sky.tint, sky.exposure),
            times({0.78f, 0.85f, 0.92f}, sky.tint, sky.exposure),
            times({0.36f, 0.34f, 0.31f}, sky.tint, sky.exposure)};
}

SkyRenderer::SkyRenderer() : program_(kVertex, kFragment) {}

void SkyRenderer::draw(const engine::SkyView& sky, engine::Quat cameraRotation, float fovYDegrees,
                       float aspect) {
    if (!ok()) return;
    SkyColors c = skyColors(sky);
    engine::Vec3 right = cameraRotation * engine::Vec3::right(), up = cameraRotation * engine::Vec3::up(),
                 forward = cameraRotation * engine::Vec3::forward();
    // Dividing by 360 gives half the angle in radians: 90 degrees becomes 45, whose tangent is 1.
    float t = std::tan(fovYDegrees * std::numbers::pi_v<float> / 360);
    float sunYaw = (40 + sky.rotation) * std::numbers::pi_v<float> / 180;
    program_.use();
    glUniform3f(program_.uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(program_.uniform("uUp"), up.x, up.y, up.z);
    glUniform3f(program_.uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform2f(program_.uniform("uScale"), t * aspect, t);
    glUniform3f(program_.uniform("uZenith"), c.zenith.x, c.zenith.y, c.zenith.z);
    glUniform3f(program_.uniform("uHorizon"), c.horizon.x, c.horizon.y, c.horizon.z);
    glUniform3f(program_.uniform("uGround"), c.ground.x, c.ground.y, c.ground.z);
    glUniform2f(program_.uniform("uSun"), std::sin(sunYaw), std::cos(sunYaw));
    // The depth test is still off on return; code that draws solid geometry next has to enable it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace client
