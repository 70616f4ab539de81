/*
 * Finds the texts and pictures that stand in the world, outside any canvas, and draws them as flat
 * quads in 3D. worldLabelsOf builds the list of labels; the renderer's draw turns them into
 * triangles with addText and addPicture, in two batches because letters and icons use different
 * textures. flush then uploads and draws each batch through one shared vertex buffer. draw sets
 * the GL state it needs and afterwards switches it to fixed values, not to what the caller had
 * before.
 */
#include "app/world_labels.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <tuple>

#include "app/view.h"
#include "engine/core/world.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/widgets.h"

namespace client {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDefaultSizeCm = 40;  ///< a world widget without a rectangle

// The walk starts at the object itself, so a canvas on the same object counts as well as one on
// any ancestor.
bool underCanvas(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p->get<engine::Canvas>()) return true;
    return false;
}

// Fills in what texts and pictures share; the caller adds the rest. The label keeps a plain
// pointer to the object, so it must not be used after the object is gone.
WorldLabel placed(const engine::Object& o) {
    WorldLabel l;
    l.object = &o;
    l.position = o.position();
    l.rotation = o.rotation();
    Vec3 scale = o.lossyScale();
    const auto* rect = o.get<engine::UiRect>();
    Vec2 cm = rect ? rect->size : Vec2{kDefaultSizeCm, kDefaultSizeCm};
    l.size = {cm.x * scale.x / kLabelUnitsPerMetre, cm.y * scale.y / kLabelUnitsPerMetre};
    return l;
}

// The three locations must agree with the attribute pointers set in the renderer's constructor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 viewProj;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = viewProj * vec4(position, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D picture;
out vec4 fragColour;
void main() {
    fragColour = vColour * texture(picture, vUv);
    if (fragColour.a < 0.02) discard;
})";

}  // namespace

std::vector<WorldLabel> worldLabelsOf(const engine::World& world) {
    std::vector<WorldLabel> out;
    for (const engine::Text* t : world.findComponents<engine::Text>()) {
        if (!t->isActiveAndEnabled() || underCanvas(t->object())) continue;
        std::string plain = engine::plainText(t->text);
        // Tested after the tags are stripped, so a text of nothing but tags or spaces makes no
        // label.
        if (plain.find_first_not_of(' ') == std::string::npos) continue;
        WorldLabel l = placed(t->object());
        l.text = std::move(plain);
        l.letterHeight = t->fontSize * t->object().lossyScale().y / kLabelUnitsPerMetre;
        l.color = t->color;
        out.push_back(std::move(l));
    }
    for (const engine::Image* i : world.findComponents<engine::Image>()) {
        // An image without a named picture is skipped, since addPicture needs an atlas cell to
        // draw from.
        if (!i->isActiveAndEnabled() || !i->picture || underCanvas(i->object())) continue;
        WorldLabel l = placed(i->object());
        l.picture = i->picture.name;
        l.color = i->color;
        out.push_back(std::move(l));
    }
    return out;
}

WorldLabelRenderer::WorldLabelRenderer()
    : program_(kVertex, kFragment), vao_(makeVertexArray()), vbo_(makeBuffer()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // A vertex is nine floats: position at byte 0, uv at 12, colour at 20. The order must match
    // how addText and addPicture fill it. The vertex array remembers these pointers and their
    // buffer, so draw only has to bind the array.
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

void WorldLabelRenderer::addText(const WorldLabel& label, const ImFont& font,
                                 std::vector<Vertex>& out) const {
    // Lay the line out in font pixels, then fit it: letters of letterHeight, no wider than the rect.
    float width = 0;
    // This pass only adds up advances, because the line's full width is needed before the first
    // letter can be placed. It must step through the glyphs just as the loop below does, or the
    // line would sit off centre.
    for (const char* s = label.text.c_str(); *s;) {
        unsigned int c = 0;
        s += ImTextCharFromUtf8(&c, s, nullptr);
        if (const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(c))) width += g->AdvanceX;
    }
    if (width <= 0) return;
    float scale = label.letterHeight / font.FontSize;
    if (width * scale > label.size.x) scale = label.size.x / width;
    float x = -width * scale / 2, top = font.FontSize * scale / 2;
    auto corner = [&](float lx, float ly) { return label.position + label.rotation * Vec3{lx, ly, 0}; };
    engine::Color c = label.color;
    for (const char* s = label.text.c_str(); *s;) {
        unsigned int ch = 0;
        s += ImTextCharFromUtf8(&ch, s, nullptr);
        const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(ch));
        if (!g) continue;
        // A space has no visible box but still moves x on below.
        if (g->Visible) {
            // Glyph boxes run down from the line's top in pixels; the label's y runs up.
            float x0 = x + g->X0 * scale, x1 = x + g->X1 * scale;
            float y0 = top - g->Y0 * scale, y1 = top - g->Y1 * scale;
            Vec3 a = corner(x0, y0), b = corner(x1, y0), d = corner(x1, y1), e = corner(x0, y1);
            // Two triangles, a-b-d and a-d-e, going round from the top left corner.
            for (auto [p, u, v] : {std::tuple{a, g->U0, g->V0},
                                   {b, g->U1, g->V0},
                                   {d, g->U1, g->V1},
                                   {a, g->U0, g->V0},
                                   {d, g->U1, g->V1},
                                   {e, g->U0, g->V1}})
                out.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        }
        x += g->AdvanceX * scale;
    }
}

void WorldLabelRenderer::addPicture(const WorldLabel& label, const AtlasCell& cell,
                                    std::vector<Vertex>& out) const {
    // The largest size that fits the label and keeps the picture's shape: on a 2 x 1 label with
    // aspect 1.5, side is 1.5, so hx = 0.75 and hy = 0.5.
    float side = std::min(label.size.x, label.size.y * cell.aspect);
    float hx = side / 2, hy = side / cell.aspect / 2;
    auto corner = [&](float lx, float ly) { return label.position + label.rotation * Vec3{lx, ly, 0}; };
    Vec3 a = corner(-hx, hy), b = corner(hx, hy), d = corner(hx, -hy), e = corner(-hx, -hy);
    engine::Color c = label.color;
    for (auto [p, u, v] : {std::tuple{a, cell.uv0.x, cell.uv0.y},
                           {b, cell.uv1.x, cell.uv0.y},
                           {d, cell.uv1.x, cell.uv1.y},
                           {a, cell.uv0.x, cell.uv0.y},
                           {d, cell.uv1.x, cell.uv1.y},
                           {e, cell.uv0.x, cell.uv1.y}})
        out.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Relies on draw having bound the program, the vertex array and texture unit 0. A texture of 0
// means there is nothing to draw from, so the batch is skipped.
void WorldLabelRenderer::flush(std::vector<Vertex>& vertices, GLuint texture) {
    if (vertices.empty() || !texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // Gives the buffer fresh storage each time, so the second batch does not overwrite vertices
    // the first draw may still be reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    vertices.clear();
}

void WorldLabelRenderer::draw(const std::vector<WorldLabel>& labels, const engine::CameraView& camera,
                              int width, int height, const ImFont* font, GLuint fontTexture,
                              const IconAtlas* icons) {
    // The size check also keeps a height of 0 out of the aspect ratio's division.
    if (!ok() || labels.empty() || !camera.present || width <= 0 || height <= 0) return;
    std::vector<Vertex> text, pictures;
    for (const WorldLabel& l : labels) {
        if (!l.text.empty() && font) addText(l, *font, text);
        if (const AtlasCell* cell = !l.picture.empty() && icons ? icons->cell(l.picture) : nullptr)
            addPicture(l, *cell, pictures);
    }
    Mat4 viewProj = perspective(camera.fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                camera.nearClip, camera.farClip) *
                    viewFrom(camera.position, camera.rotation);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // labels lie on surfaces: tested against them, never hiding each other
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);  // drawn on the face they lie on, not in it
    program_.use();
    glUniformMatrix4fv(program_.uniform("viewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(program_.uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    // Pictures go first: labels write no depth, so where the two overlap, the text drawn later
    // blends on top.
    flush(pictures, icons ? icons->texture() : 0);
    flush(text, fontTexture);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    // Depth writes must come back on, because glClear obeys this mask too and would leave the old
    // depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace client
