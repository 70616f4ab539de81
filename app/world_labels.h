#pragma once
// Text and pictures in the 3D view: every Text and Image that is not under a canvas (price tags on
// racks, the shop sign's name and logo, box labels) is drawn on its object's local x-y plane,
// readable from the side its forward axis points away from (a viewer looking along +z), with depth
// against the scene. Sizes are centimetres: the rectangle's size (a UiRect), the text's fontSize as
// the letter height; the object's scale scales both. A long text shrinks to its rectangle's width.
#include <string>
#include <vector>

#include "app/gl.h"
#include "app/icon_atlas.h"
#include "app/shader.h"
#include "engine/core/math.h"
#include "engine/render/render_model.h"

struct ImFont;

namespace engine {
class Object;
class World;
}  // namespace engine

namespace client {

/// One widget in the world, as drawn.
struct WorldLabel {
    const engine::Object* object = nullptr;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec2 size;       ///< metres, with the object's scale
    std::string text;        ///< plain text (tags removed); empty for a picture
    float letterHeight = 0;  ///< metres
    engine::Color color;
    std::string picture;  ///< the picture's name, for an image
};

/// Centimetres of the label's rectangle and text per metre of the world.
inline constexpr float kLabelUnitsPerMetre = 100;

/// The world's labels this frame: active, enabled Texts with text and Images with a picture that sit
/// under no canvas.
std::vector<WorldLabel> worldLabelsOf(const engine::World& world);

class WorldLabelRenderer {
public:
    WorldLabelRenderer();
    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }
    /// After the scene, into its depth buffer. `font` is ImGui's (its atlas texture in `fontTexture`).
    void draw(const std::vector<WorldLabel>& labels, const engine::CameraView& camera, int width, int height,
              const ImFont* font, GLuint fontTexture, const IconAtlas* icons);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void addText(const WorldLabel& label, const ImFont& font, std::vector<Vertex>& out) const;
    void addPicture(const WorldLabel& label, const AtlasCell& cell, std::vector<Vertex>& out) const;
    void flush(std::vector<Vertex>& vertices, GLuint texture);

    ShaderProgram program_;
    VertexArray vao_;
    Buffer vbo_;
};

}  // namespace client
