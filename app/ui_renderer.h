#pragma once
// Draws the engine's UI widgets at their laid-out rectangles into an ImGui draw list: texts with
// their colour, bold and strike-through tags, images (the named picture from the icon atlas, or a
// flat colour, tinted, with horizontal, vertical or radial fill), button feedback, sliders and text fields.
#include <imgui.h>

#include <vector>

#include "app/gui_context.h"
#include "app/icon_atlas.h"
#include "engine/ui/ui_service.h"

namespace client {

class UiRenderer {
public:
    /// Without an atlas every picture is drawn as its flat colour.
    UiRenderer(const Fonts& fonts, const IconAtlas* icons) : fonts_(fonts), icons_(icons) {}

    /// `screenHeight` turns the engine's y-up pixels into ImGui's y-down ones. The focused text field
    /// gets only its background; the text box editing it draws the rest.
    void draw(ImDrawList& list, const std::vector<engine::UiWidget>& widgets, float screenHeight,
              const engine::TextInput* focused) const;

private:
    void drawImage(ImDrawList& list, float screenH, const engine::Image& image,
                   const engine::UiBox& box) const;
    void drawPicture(ImDrawList& list, float screenH, const engine::Image& image, const engine::UiBox& box,
                     const AtlasCell& cell) const;
    void drawText(ImDrawList& list, float screenH, const engine::Text& text, const engine::UiBox& box) const;
    void drawButton(ImDrawList& list, float screenH, const engine::Button& button,
                    const engine::UiBox& box) const;
    void drawSlider(ImDrawList& list, float screenH, const engine::Slider& slider,
                    const engine::UiBox& box) const;
    void drawTextInput(ImDrawList& list, float screenH, const engine::TextInput& field,
                       const engine::UiBox& box, bool focused) const;

    const Fonts& fonts_;
    const IconAtlas* icons_;
};

/// A box's screen-aligned bounds in ImGui's y-down pixels.
struct ScreenBounds {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};
ScreenBounds boundsOf(const engine::UiBox& box, float screenHeight);
/// ImGui's y-down point for a point in a box's own frame.
ImVec2 toImGui(const engine::UiBox& box, engine::Vec2 local, float screenHeight);
/// Pixels per canvas unit along the box's x axis.
float pixelsPerUnit(const engine::UiBox& box);
ImU32 toImColor(engine::Color c);

}  // namespace client
