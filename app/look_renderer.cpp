/*
 * Draws a frame's items as posed models or textured shapes, lit by the sun with its shadow, the
 * sky and nearby lamps. beginFrame turns each item into a Dressed entry at the same index, redraws
 * the shadow map when needed and sets the uniforms the frame shares; draw then finds its item by
 * address in that frame. So the frame must stay alive and unmoved between the two, and program_
 * must still be in use when draw runs.
 */
#include "app/look_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "app/name_hash.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/render/appearance.h"

namespace client {

using engine::Vec3;

namespace {

// Poses the vertex's part first, then places the whole model. A colour alpha of 0 keeps the
// vertex's own colour and 1 multiplies it by uColor. The sun's projection is orthographic, so vSun
// needs no divide by w, only the move from -1..1 to 0..1. For the texture, the largest normal
// component picks the two axes that lie in the face: a normal of (0, 1, 0) takes x and z.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;  // a model's own colour, and 1 where the shape's colour tints it
layout(location = 3) in float aPart;   // which of the model's parts the vertex belongs to
uniform mat4 uMvp, uModel, uSun;
uniform mat4 uParts[10];  // each part's pose; shapes use the first, the identity
uniform mat3 uNormalMatrix;
uniform vec3 uTexScale;   // the shape's size over the surface's metres per repeat
uniform vec2 uTexOffset;  // repeats the surface has slid (a conveyor belt's)
uniform vec4 uColor;
out vec3 vNormal, vWorld, vColour, vSun;
out vec2 vUv;
void main() {
    mat4 part = uParts[int(aPart)];
    vec4 posed = part * vec4(aPosition, 1.0);
    vec4 world = uModel * posed;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * (mat3(part) * aNormal);
    vColour = aColour.rgb * mix(vec3(1.0), uColor.rgb, aColour.a);
    vSun = (uSun * world).xyz * 0.5 + 0.5;
    // The surface lies on the face the normal points out of, in the shape's own metres.
    vec3 local = aPosition * uTexScale, a = abs(aNormal);
    vUv = (a.y >= max(a.x, a.z) ? local.xz : (a.x >= a.z ? local.zy : local.xy)) + uTexOffset;
    gl_Position = uMvp * posed;
}
)";

// Glowing surfaces leave before any lighting, so neither lights nor shadow change them. Other
// faces take ambient light by how far the normal points up, and the shadow dims only light 0,
// looked up only when the face is turned to it. A lamp's light falls to 0 at uLampReach: at 3.5 of
// 7 metres it is (1 - 0.25) squared = 0.5625, and a face turned away still gets 0.35 of that. Back
// faces flip the normal, so they are lit as the side that is seen.
const char* kFragment = R"(#version 330 core
in vec3 vNormal, vWorld, vColour, vSun;
in vec2 vUv;
out vec4 outColor;
uniform vec4 uColor;
uniform int uTextured, uGlows;
uniform sampler2D uSurface;
uniform sampler2DShadow uShadow;
uniform int uLightCount;
uniform vec3 uLightDirection[4];   // the way the light travels; light 0 is the sun and casts the shadow
uniform vec3 uLightColor[4];
uniform vec3 uAmbientSky, uAmbientGround;
uniform int uLampCount;
uniform vec3 uLampPosition[8];
uniform vec3 uLampColor;
uniform float uLampReach;
void main() {
    vec3 base = vColour;
    if (uTextured == 1) base *= texture(uSurface, vUv).rgb * 1.25;
    if (uGlows == 1) {
        outColor = vec4(base * 1.3 + 0.25, uColor.a);
        return;
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) {
        float lit = max(dot(n, -uLightDirection[i]), 0.0);
        if (i == 0 && lit > 0.0) lit *= texture(uShadow, vSun);
        light += uLightColor[i] * lit;
    }
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosition[i] - vWorld;
        float d2 = dot(d, d);
        float fall = max(1.0 - d2 / (uLampReach * uLampReach), 0.0);
        light += uLampColor * (fall * fall) * (0.35 + 0.65 * max(dot(n, d * inversesqrt(d2)), 0.0));
    }
    outColor = vec4(base * light, uColor.a);
}
)";

// Transforms as kVertex does, so shadows follow the same part poses; drawShadows puts the sun's
// matrix times the model matrix in uMvp.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in float aPart;
uniform mat4 uMvp;
uniform mat4 uParts[10];
void main() { gl_Position = uMvp * (uParts[int(aPart)] * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// 512 texels over 32 metres make one texel 6.25 centimetres.
constexpr int kShadowSize = 512;
constexpr float kShadowSnap = 2;       // metres
constexpr int kShadowEvery = 3;        // frames at least between redraws of the shadow map while things move
constexpr float kShadowHalfSize = 16;  // metres around the view the sun's shadow covers
// Must not exceed uLampPosition's size in kFragment; setLampsFor also needs one bit of its 64-bit
// mask per lamp.
constexpr int kMaxLamps = 8;
constexpr size_t kMaxParts = 10;  // uParts' size in both programs
constexpr float kLampReach = 7;   // metres
constexpr Vec3 kLampColor{0.62f, 0.57f, 0.5f};

// Serves as the normal matrix of models: their base matrix scales evenly, so no inverse transpose
// is needed, and kFragment normalises the length.
Mat3 upperLeft(const Mat4& m) {
    Mat3 n;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n.m[c * 3 + r] = m.at(r, c);
    return n;
}

/// A steady offset per object, so a rack of puppies does not wag in step.
float phaseOf(const engine::Object* o) {
    if (!o) return 0;
    // The address term separates objects that share a name. Remainders of 100 for the name and 10
    // for the address give 37 + 1.1 = 38.1 seconds.
    return static_cast<float>(nameHash(o->name()) % 997) * 0.37f +
           static_cast<float>(reinterpret_cast<uintptr_t>(o) % 251) * 0.11f;
}

models::Pose poseOf(const engine::Appearance& look, float seconds) {
    models::Pose pose{seconds, look.speed(), look.walked(), 0, 0};
    if (const engine::Animator* anim = look.animator()) {
        // Reach rises from 0 to 1 halfway through the state and is back at about 0 at its end; the
        // clamp holds it there if the time runs past 1.
        if (anim->currentState() == "Pick")
            pose.reach = std::sin(3.14159f * std::clamp(anim->normalizedTime(), 0.f, 1.f));
        if (anim->hasParameter("give") && anim->getBool("give")) pose.give = 1;
    }
    return pose;
}

}  // namespace

LookRenderer::LookRenderer(ShapeMeshes& shapes)
    : shapes_(shapes),
      program_(kVertex, kFragment),
      depth_(kDepthVertex, kDepthFragment),
      shadow_(kShadowSize) {
    if (!program_.ok() || !depth_.ok()) return;
    // The values fill u_ by position, so this order must match the order of its fields.
    u_ = {program_.uniform("uMvp"),      program_.uniform("uModel"),     program_.uniform("uNormalMatrix"),
          program_.uniform("uColor"),    program_.uniform("uTextured"),  program_.uniform("uGlows"),
          program_.uniform("uTexScale"), program_.uniform("uParts"),     depth_.uniform("uMvp"),
          depth_.uniform("uParts"),      program_.uniform("uLampCount"), program_.uniform("uLampPosition"),
          program_.uniform("uTexOffset")};
    program_.use();
    glUniform1i(program_.uniform("uSurface"), 0);
    glUniform1i(program_.uniform("uShadow"), 1);
}

std::string LookRenderer::error() const {
    if (!program_.ok()) return program_.error();
    if (!depth_.ok()) return depth_.error();
    return shadow_.ok() ? std::string() : "the shadow map's framebuffer is incomplete";
}

// Uploads the model once and finds it by address afterwards, so a model must neither move nor
// change while this renderer lives.
const LookRenderer::ModelMesh& LookRenderer::meshOf(const models::Model& model) {
    auto it = meshes_.find(&model);
    if (it != meshes_.end()) return it->second;
    struct GpuVertex {
        Vec3 position, normal;
        float colour[4];
        float part;
    };
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    // Parts past the tenth are left out, since aPart would index beyond uParts.
    for (size_t p = 0; p < model.parts.size() && p < kMaxParts; ++p) {
        const models::ModelPart& part = model.parts[p];
        // Part indices start at 0, so they shift by the vertices already there: after a part of 24
        // vertices, index 0 becomes 24.
        auto base = static_cast<uint32_t>(vertices.size());
        for (const models::ModelVertex& v : part.vertices)
            vertices.push_back({v.position,
                                v.normal,
                                {v.colour.x, v.colour.y, v.colour.z, part.tinted ? 1.f : 0.f},
                                static_cast<float>(p)});
        for (uint32_t i : part.indices) indices.push_back(base + i);
    }
    ModelMesh g{makeVertexArray(), makeBuffer(), makeBuffer(), static_cast<GLsizei>(indices.size())};
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound here and unbound before the
    // element buffer binding changes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, colour)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, part)));
    glBindVertexArray(0);
    return meshes_.emplace(&model, std::move(g)).first->second;
}

// Sends the lamps that can reach the item. The reach grows by half the item's diagonal, so a large
// item counts a lamp near its edge: with a diagonal of 2 metres it is 7 + 1 = 8. One bit per lamp
// marks the choice, and the upload is skipped when the previous item had the same set.
void LookRenderer::setLampsFor(const engine::DrawItem& item) {
    float reach = kLampReach + item.size.length() / 2;
    uint64_t mask = 0;
    Vec3Light near[kMaxLamps];
    int count = 0;
    for (size_t i = 0; i < lamps_.size(); ++i) {
        Vec3 at{lamps_[i].x, lamps_[i].y, lamps_[i].z};
        if ((at - item.position).sqrLength() > reach * reach) continue;
        mask |= 1ULL << i;
        near[count++] = lamps_[i];
    }
    if (mask == lampMask_) return;
    lampMask_ = mask;
    glUniform1i(u_.lampCount, count);
    // Reads the lamps as one run of floats, so Vec3Light must hold just x, y and z without
    // padding.
    if (count > 0) glUniform3fv(u_.lampPosition, count, &near[0].x);
}

// Without poses only the first matrix becomes the identity, which is enough for shapes because
// their part is 0. With poses the list must not be empty, as front() is read.
void LookRenderer::setParts(GLint location, const std::vector<Mat4>* poses) {
    static const Mat4 identity;
    if (!poses) {
        glUniformMatrix4fv(location, 1, GL_FALSE, identity.m);
        return;
    }
    GLsizei n = static_cast<GLsizei>(std::min(poses->size(), kMaxParts));
    glUniformMatrix4fv(location, n, GL_FALSE, poses->front().m);
}

LookRenderer::Dressed LookRenderer::dress(const engine::DrawItem& item, const engine::Appearance* look,
                                          float seconds) {
    Dressed d;
    if (!look) return d;
    d.casts = look->castShadows;
    if (!look->model.empty()) d.model = models::findModel(look->model, look->variant);
    if (d.model) {
        models::Pose pose = poseOf(*look, seconds + phaseOf(item.object));
        // The look's own box counts only when its three sides are positive; otherwise the model is
        // fitted to the item's size around its position.
        bool ownBox = look->box.x > 0 && look->box.y > 0 && look->box.z > 0;
        models::Fit fit = models::fitInto(*d.model, ownBox ? look->box : item.size);
        Vec3 centre = ownBox ? look->boxCentre : Vec3{};
        // The item's matrix has scale one because fit.scale already brings the model to size.
        d.base = modelOf(item.position, item.rotation, Vec3::one()) *
                 modelOf(centre + fit.offset, {}, Vec3{fit.scale, fit.scale, fit.scale});
        for (const models::ModelPart& part : d.model->parts)
            d.parts.push_back(models::posePart(*d.model, part, pose));
    }
    // Read for models too: drawModel ignores the texture, but glows still makes the item a lamp
    // and keeps it out of the shadow map.
    if (!look->surface.empty()) {
        SurfaceLayout layout = surfaceLayout(look->surface);
        d.texture = textures_.get(look->surface);
        d.metresPerRepeat = layout.metresPerRepeat;
        d.glows = layout.glows;
    }
    return d;
}

void LookRenderer::beginFrame(const engine::RenderFrame& frame, const engine::CameraView& camera,
                              const SkyColors& ambient) {
    frame_ = &frame;
    float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started_).count();
    dressed_.clear();
    dressed_.reserve(frame.items.size());
    std::unordered_set<const engine::Object*> covered;
    for (const engine::DrawItem& item : frame.items) {
        const auto* look = item.object ? item.object->get<engine::Appearance>() : nullptr;
        dressed_.push_back(dress(item, look, seconds));
        // Covers count only when the model was found, so a missing model leaves the shapes it
        // would replace on show.
        if (look && dressed_.back().model)
            for (const auto& part : look->covers)
                if (part) covered.insert(part.get());
    }
    // A second pass, because an item can come before the one that covers it.
    if (!covered.empty())
        for (size_t i = 0; i < frame.items.size(); ++i)
            dressed_[i].covered = covered.contains(frame.items[i].object);

    // The shadow follows the view: the square in front of the camera.
    Vec3 ahead = camera.rotation * Vec3::forward();
    // Snapped to a grid, so the map's texels stay put (no shimmer) and a turn of the head seldom
    // calls for a new map.
    auto snap = [](float v) { return std::round(v / kShadowSnap) * kShadowSnap; };
    // Half of 16 metres ahead: a camera at x 3.3 looking along x gives 11.3, which snaps to 12.
    Vec3 centre{snap(camera.position.x + ahead.x * kShadowHalfSize * 0.5f), 0,
                snap(camera.position.z + ahead.z * kShadowHalfSize * 0.5f)};
    std::vector<engine::LightItem> lights = sceneLights(frame);
    sunMatrix_ = sunViewProjection(lights.front().direction, centre, kShadowHalfSize);
    // The shadow map is redrawn when a caster or the view moved, at most every third frame while
    // things keep moving: a walker's shadow two frames late is not seen, and the pass costs about a
    // fifth of the flat look's frame in software. The models' idle motions alone do not redraw it.
    uint64_t key = shadowKey(frame);
    ++framesSinceShadow_;
    // The key compared is that of the last drawn map, so a change seen too early is not lost but
    // drawn once three frames have passed.
    if (shadowKey_ == 0 || (key != shadowKey_ && framesSinceShadow_ >= kShadowEvery)) {
        drawShadows(frame);
        shadowKey_ = key;
        framesSinceShadow_ = 0;
        drawnSunMatrix_ = sunMatrix_;
    }
    // Comes after drawShadows, which leaves the depth program in use.
    setFrameUniforms(frame, ambient);
}

bool LookRenderer::casts(size_t i) const {
    const engine::DrawItem& item = frame_->items[i];
    const Dressed& d = dressed_[i];
    if (item.color.a < 1 || d.glows || !d.casts || d.covered)
        return false;  // glass and lamps let the light through
    // The ground (floor, sidewalk, street) has nothing under it to shade.
    if (!d.model && item.position.y + item.size.y / 2 <= 0.01f) return false;
    // Only what stands in the covered square casts into it.
    Vec3 at = projectPoint(sunMatrix_, item.position);
    // In clip units, where 1 is 16 metres. An item with a diagonal of 8 gets 1 + 8 / 32 = 1.25, so
    // one centred 19 metres out still casts its near edge.
    float reach = 1 + item.size.length() / (2 * kShadowHalfSize);
    return std::abs(at.x) <= reach && std::abs(at.y) <= reach;
}

// Hashes the sun's matrix and the place, turn and size of the casters in frame order. Items that
// cast nothing are skipped, so their movement costs no redraw.
uint64_t LookRenderer::shadowKey(const engine::RenderFrame& frame) const {
    uint64_t h = 1469598103934665603ULL;
    auto mixIn = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ULL;
    };
    for (float v : sunMatrix_.m) mixIn(v);
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (!casts(i)) continue;
        const engine::DrawItem& item = frame.items[i];
        for (float v : {item.position.x, item.position.y, item.position.z, item.rotation.x, item.rotation.y,
                        item.rotation.z, item.rotation.w, item.size.x, item.size.y, item.size.z})
            mixIn(v);
    }
    return h | 1;  // never 0, which stands for "not drawn yet"
}

// Fills the shadow map with the items casts() accepts. It ends on framebuffer 0 but leaves the
// viewport at the map's size and face culling off, so the main pass has to set its own.
void LookRenderer::drawShadows(const engine::RenderFrame& frame) {
    shadow_.begin();
    depth_.use();
    glVertexAttrib1f(3, 0);  // shapes are all one part
    setParts(u_.depthParts, nullptr);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depth a little away from the sun, so lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    GLint mvp = u_.depthMvp;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (!casts(i)) continue;
        const engine::DrawItem& item = frame.items[i];
        const Dressed& d = dressed_[i];
        if (d.model) {
            Mat4 m = sunMatrix_ * d.base;
            glUniformMatrix4fv(mvp, 1, GL_FALSE, m.m);
            setParts(u_.depthParts, &d.parts);
            const ModelMesh& mesh = meshOf(*d.model);
            glBindVertexArray(mesh.vao.get());
            glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
            // The next item may be a shape, which reads the first matrix and needs the identity
            // there.
            setParts(u_.depthParts, nullptr);
            continue;
        }
        Placed placed = shapes_.place(item.kind, item.position, item.rotation, item.size);
        if (!placed.mesh) continue;
        Mat4 m = sunMatrix_ * placed.model;
        glUniformMatrix4fv(mvp, 1, GL_FALSE, m.m);
        drawMesh(*placed.mesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void LookRenderer::setFrameUniforms(const engine::RenderFrame& frame, const SkyColors& ambient) {
    program_.use();
    setParts(u_.parts, nullptr);
    setLightUniforms(program_, frame, ambient);

    // The lamps light from just below their shades.
    lamps_.clear();
    // The first eight glowing items in frame order become lamps. One at height 3 that is 0.4 tall
    // lights from 3 - 0.2 - 0.2 = 2.6.
    for (size_t i = 0; i < frame.items.size() && lamps_.size() < kMaxLamps; ++i) {
        if (!dressed_[i].glows) continue;
        const engine::DrawItem& item = frame.items[i];
        lamps_.push_back({item.position.x, item.position.y - item.size.y / 2 - 0.2f, item.position.z});
    }
    // No set of at most eight lamps has this mask, so the frame's first setLampsFor uploads its
    // set.
    lampMask_ = ~0ULL;
    glUniform3f(program_.uniform("uLampColor"), kLampColor.x, kLampColor.y, kLampColor.z);
    glUniform1f(program_.uniform("uLampReach"), kLampReach);
    glUniformMatrix4fv(program_.uniform("uSun"), 1, GL_FALSE, drawnSunMatrix_.m);  // the map as it was drawn
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    // Back to unit 0, where draw binds the surface textures.
    glActiveTexture(GL_TEXTURE0);
}

void LookRenderer::drawModel(const engine::DrawItem& item, const Dressed& d, const Mat4& viewProj) {
    setLampsFor(item);
    glUniform1i(u_.textured, 0);
    glUniform1i(u_.glows, 0);
    glUniform4f(u_.colour, item.color.r, item.color.g, item.color.b, item.color.a);
    Mat4 mvp = viewProj * d.base;
    Mat3 normal = upperLeft(d.base);
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, d.base.m);
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, normal.m);
    setParts(u_.parts, &d.parts);
    const ModelMesh& mesh = meshOf(*d.model);
    glBindVertexArray(mesh.vao.get());
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    setParts(u_.parts, nullptr);
}

void LookRenderer::draw(const engine::DrawItem& item, const Mat4& viewProj) {
    if (!frame_ || frame_->items.empty()) return;
    const engine::DrawItem* first = frame_->items.data();
    // The item must be an element of the frame's own list, since its position there is the index
    // into dressed_; a copy draws nothing.
    if (&item < first || &item >= first + frame_->items.size()) return;
    const Dressed& d = dressed_[static_cast<size_t>(&item - first)];
    if (d.covered) return;
    if (d.model) {
        drawModel(item, d, viewProj);
        return;
    }
    Placed p = shapes_.place(item.kind, item.position, item.rotation, item.size);
    if (!p.mesh) return;
    setLampsFor(item);
    glVertexAttrib4f(2, 1, 1, 1, 1);  // a shape is all its own colour,
    glVertexAttrib1f(3, 0);           // and one part
    Mat4 mvp = viewProj * p.model;
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, p.model.m);
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, p.normal.m);
    glUniform4f(u_.colour, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1i(u_.textured, d.texture ? 1 : 0);
    glUniform1i(u_.glows, d.glows ? 1 : 0);
    if (d.texture) {
        // An item 4 metres long with 2 metres per repeat gets a scale of 2.
        Vec3 s = item.size * (1 / d.metresPerRepeat);
        glUniform3f(u_.texScale, s.x, s.y, s.z);
        glUniform2f(u_.texOffset, item.textureOffset.x, item.textureOffset.y);
        glBindTexture(GL_TEXTURE_2D, d.texture);
    }
    // Culling is switched back on afterwards, so the main pass is expected to draw with it on.
    if (p.twoSided) glDisable(GL_CULL_FACE);
    drawMesh(*p.mesh);
    if (p.twoSided) glEnable(GL_CULL_FACE);
}

}  // namespace client
