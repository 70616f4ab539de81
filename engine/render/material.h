#pragma once
// Materials: named colour, float and texture-offset properties ("_Color", "_Tint", "_Exposure",
// "_Rotation", "_MainTex") that the client reads when it draws. Materials are shared: every
// renderer holding the same one sees a change; Renderer::material() gives a renderer its own copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void setColor(std::string_view property, Color c);
    /// Clear (0, 0, 0, 0) when the material has no such colour.
    Color getColor(std::string_view property) const;
    bool hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    /// The main colour, "_Color".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    void setFloat(std::string_view property, float value);
    /// 0 when the material has no such value.
    float getFloat(std::string_view property) const;
    bool hasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

    void setTextureOffset(std::string_view texture, Vec2 offset);
    /// (0, 0) when the texture was never offset.
    Vec2 getTextureOffset(std::string_view texture) const;
    bool hasTextureOffset(std::string_view texture) const { return offsets_.find(texture) != offsets_.end(); }

    /// A copy under the name "<name> (Instance)".
    std::shared_ptr<Material> instance() const;

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec2, std::less<>> offsets_;
};

/// Draws the shape of its object with its materials; disabled, nothing of it is drawn.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// The first shared material (made, white, when there is none).
    std::shared_ptr<Material> sharedMaterial();
    /// The renderer's own copy of its first material, made on first use, so that changes stay on
    /// this renderer.
    Material& material() { return *materialAt(0); }
    /// The same for slot i; null with an error logged when there is no such slot.
    Material* materialAt(size_t i);

    ENGINE_TYPE(Renderer)

private:
    std::vector<std::shared_ptr<Material>> instances_;  // copies this renderer made, by slot
};

}  // namespace engine
