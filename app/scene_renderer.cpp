/*
 * Draws one frame of the 3D scene with OpenGL in either of two looks: a plain lit one done here,
 * or a fuller one handed to LookRenderer. draw fixes the order: ambient light, shadow map, clear
 * and sky, solid shapes, outlines, effects, and last the see-through shapes. The passes share the
 * depth buffer and the GL culling, blending and program state, so what one pass changes has to be
 * put back or set again before the next. Both looks are given the same shape meshes.
 */
#include "app/scene_renderer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace client {

using engine::Color;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec3;

namespace {

// Normals get a matrix of their own because a model matrix that stretches a shape unevenly would
// tilt them off the surface.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Back faces flip the normal, so two-sided shapes are lit from either side. Ambient mixes by the
// normal's height: facing up takes the sky colour, sideways half of both, down the ground's. The
// arrays hold four lights, so uLightCount must not go above 4.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
out vec4 outColor;
uniform vec4 uColor;
uniform int uLightCount;
uniform vec3 uLightDirection[4];   // the way the light travels
uniform vec3 uLightColor[4];       // colour times intensity
uniform vec3 uAmbientSky, uAmbientGround;
void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    outColor = vec4(uColor.rgb * light, uColor.a);
}
)";

const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

const char* kFlatFragment = R"(#version 330 core
out vec4 outColor;
uniform vec4 uColor;
void main() { outColor = uColor; }
)";

/// A small deterministic spread for sparks (no shared random state).
float hashUnit(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // A float holds 24 bits exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

engine::CameraView viewCamera(const engine::RenderFrame& frame) {
    if (frame.camera.present) return frame.camera;
    engine::CameraView fixed;
    fixed.present = true;
    fixed.position = {0, 1.6f, 1};  // inside the door, eye height, looking at the racks
    fixed.rotation = Quat::euler({8, 0, 0});
    return fixed;
}

SceneRenderer::SceneRenderer(bool flat) : lit_(kLitVertex, kLitFragment), flat_(kFlatVertex, kFlatFragment) {
    setFlat(flat);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setFlat(bool flat) {
    flatLook_ = flat;
    if (!flat && !look_) look_ = std::make_unique<LookRenderer>(shapes_);
}

std::string SceneRenderer::error() const {
    if (!lit_.ok()) return lit_.error();
    if (!flat_.ok()) return flat_.error();
    if (look_ && !look_->ok()) return look_->error();
    return sky_.error();
}

void SceneRenderer::updateAmbient(const engine::SkyView& sky) {
    // The ambient light follows the sky only when the game asks for it, as environment lighting does.
    if (ambientKnown_ && sky.environmentVersion == environmentVersion_) return;
    // Mostly the horizon's light from above (a shop is lit from its windows), the ground's from below.
    SkyColors c = skyColors(sky);
    ambient_ = {(c.horizon * 0.7f + c.zenith * 0.15f) * 0.8f, c.horizon * 0.5f, c.ground * 0.9f};
    // Kept apart from the version because a first sky with version 0 would match the initial value
    // and never be computed.
    ambientKnown_ = true;
    environmentVersion_ = sky.environmentVersion;
}

void SceneRenderer::setLights(const engine::RenderFrame& frame) { setLightUniforms(lit_, frame, ambient_); }

// Expects lit_ to be the program in use, since glUniform calls write to the current one, and
// p.mesh to be set. Culling is switched back on after a two-sided shape, so it must have been on
// before.
void SceneRenderer::drawLit(const Placed& p, const Mat4& viewProj, Color color) {
    Mat4 mvp = viewProj * p.model;
    glUniformMatrix4fv(lit_.uniform("uMvp"), 1, GL_FALSE, mvp.m);
    glUniformMatrix3fv(lit_.uniform("uNormalMatrix"), 1, GL_FALSE, p.normal.m);
    glUniform4f(lit_.uniform("uColor"), color.r, color.g, color.b, color.a);
    if (p.twoSided) glDisable(GL_CULL_FACE);
    drawMesh(*p.mesh);
    if (p.twoSided) glEnable(GL_CULL_FACE);
}

// Has the same needs as drawLit, but with flat_; culling for two-sided shapes is left to the
// caller.
void SceneRenderer::drawFlat(const Placed& p, const Mat4& viewProj, Color color) {
    Mat4 mvp = viewProj * p.model;
    glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, mvp.m);
    glUniform4f(flat_.uniform("uColor"), color.r, color.g, color.b, color.a);
    drawMesh(*p.mesh);
}

void SceneRenderer::draw(const engine::RenderFrame& frame, int width, int height) {
    // A height of zero would divide by zero in the aspect below.
    if (!ok() || width <= 0 || height <= 0) return;
    LookRenderer* look = flatLook_ ? nullptr : look_.get();
    engine::CameraView cam = viewCamera(frame);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Has to come before beginFrame, which is given ambient_.
    updateAmbient(frame.sky);
    // The sun's shadow map first: one switch of framebuffer a frame, before the view is begun.
    if (look) look->beginFrame(frame, cam, ambient_);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sky_.draw(frame.sky, cam.rotation, cam.fieldOfView, aspect);

    Mat4 viewProj = perspective(cam.fieldOfView, aspect, cam.nearClip, cam.farClip) *
                    viewFrom(cam.position, cam.rotation);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward winding shows clockwise through this projection
    lit_.use();
    setLights(frame);
    if (look) look->use();

    std::vector<const engine::DrawItem*> clear;
    for (const engine::DrawItem& item : frame.items) {
        if (item.color.a <= 0) continue;
        if (item.color.a < 1) {
            clear.push_back(&item);
            continue;
        }
        if (look) {
            look->draw(item, viewProj);
        } else if (Placed p = place(item.kind, item.position, item.rotation, item.size); p.mesh) {
            drawLit(p, viewProj, item.color);
        }
    }
    // Drawn after the solid shapes, whose depths hide the covered parts of the shells, and before
    // the see-through ones, which write no depth.
    drawOutlines(frame, viewProj, cam, height);
    drawEffects(frame, viewProj);

    // See-through shapes (aquarium glass) last, far to near, over what is behind them.
    std::sort(clear.begin(), clear.end(), [&](const engine::DrawItem* a, const engine::DrawItem* b) {
        return (a->position - cam.position).sqrLength() > (b->position - cam.position).sqrLength();
    });
    // Outlines and effects may have left flat_ in use.
    if (look)
        look->use();
    else
        lit_.use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid shapes hide the glass behind them, but not written, so one
    // pane cannot block another.
    glDepthMask(GL_FALSE);
    for (const engine::DrawItem* item : clear) {
        if (look) {
            look->draw(*item, viewProj);
        } else if (Placed p = place(item->kind, item->position, item->rotation, item->size); p.mesh) {
            drawLit(p, viewProj, item->color);
        }
    }
    // glClear leaves the depth buffer alone while the mask is off, so without this the next frame
    // would keep old depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::drawOutlines(const engine::RenderFrame& frame, const Mat4& viewProj,
                                 const engine::CameraView& cam, int height) {
    bool any = std::any_of(frame.items.begin(), frame.items.end(), [](const auto& i) { return i.outlined; });
    if (!any) return;
    flat_.use();
    // Only the inside of a slightly larger shell shows, and only where it sticks out past the shape.
    glCullFace(GL_FRONT);
    for (const engine::DrawItem& item : frame.items) {
        if (!item.outlined || item.outlineWidth <= 0) continue;
        float distance = std::max((item.position - cam.position).length(), cam.nearClip);
        // Size spans both sides, hence the 2: an outline of 3 pixels at 0.002 units per pixel adds
        // 0.012, or 0.006 a side. Scaling by distance keeps the rim about equally wide on screen
        // near and far.
        float grow =
            2 * item.outlineWidth * worldUnitsPerPixel(distance, cam.fieldOfView, static_cast<float>(height));
        Vec3 size = item.size + Vec3{grow, item.kind == ShapeKind::Plane ? 0 : grow, grow};
        Placed p = place(item.kind, item.position, item.rotation, size);
        if (!p.mesh) continue;
        if (p.twoSided) glDisable(GL_CULL_FACE);
        drawFlat(p, viewProj, item.outlineColor);
        if (p.twoSided) glEnable(GL_CULL_FACE);
    }
    glCullFace(GL_BACK);
}

void SceneRenderer::drawEffects(const engine::RenderFrame& frame, const Mat4& viewProj) {
    if (frame.effects.empty()) return;
    flat_.use();
    constexpr int kSparks = 12;
    constexpr float kCycle = 1.2f;  // seconds a spark lives; looping effects keep emitting
    for (const engine::EffectItem& fx : frame.effects) {
        // The object's address seeds its sparks. It holds still while the object lives, so a
        // spark's place follows from the time alone and nothing is stored between frames.
        auto seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fx.object));
        for (int i = 0; i < kSparks; ++i) {
            auto k = static_cast<uint32_t>(i);
            // The hash shifts a spark within the cycle: time 0.9 with an offset of 0.6 makes 1.5,
            // wraps to 0.3, and gives age 0.25.
            float age = std::fmod(fx.time + hashUnit(seed + k * 7) * kCycle, kCycle) / kCycle;
            float angle = hashUnit(seed ^ (k * 131)) * 6.2831853f;
            float speed = 0.4f + hashUnit(seed + k * 977) * 0.5f;
            // The height peaks at about 0.61 at age 0.875, then dips slightly while the spark
            // shrinks to nothing.
            Vec3 pos = fx.position + Vec3{std::cos(angle) * speed * age, 1.4f * age - 0.8f * age * age,
                                          std::sin(angle) * speed * age};
            float s = 0.07f * (1 - age);
            Placed p = place(ShapeKind::Box, pos, Quat::euler({age * 200, age * 300, 0}), {s, s, s});
            if (p.mesh) drawFlat(p, viewProj, {1, 0.85f - 0.4f * age, 0.2f, 1});
        }
    }
}

}  // namespace client
