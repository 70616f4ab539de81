#pragma once
// Small builders for scene UI: widgets with a rectangle on the 1920 x 1080 reference canvas (y up,
// origin bottom left). `anchor` picks a point of the parent's rectangle, `pos` offsets the widget's
// pivot from it.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace scenes::ui {

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos{0, 0};
    engine::Vec2 size{100, 100};
    engine::Vec2 pivot{0.5f, 0.5f};
};

// Common anchors.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottom{0.5f, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

inline constexpr engine::Color kPanelColour{0.12f, 0.14f, 0.18f, 0.94f};
inline constexpr engine::Color kButtonColour{0.93f, 0.62f, 0.18f, 1};
inline constexpr engine::Color kBarBack{0.2f, 0.2f, 0.2f, 0.8f};

/// A root object with a canvas; higher sortOrder draws on top.
engine::Object& canvas(engine::World& w, std::string name, int sortOrder);
/// An object with a rectangle.
engine::Object& rect(engine::Object& parent, std::string name, const Place& place);
engine::Text& text(engine::Object& parent, std::string name, const Place& place, std::string content,
                   float fontSize = 36, engine::TextAlign align = engine::TextAlign::Center);
engine::Image& image(engine::Object& parent, std::string name, const Place& place, engine::Color colour,
                     engine::Picture picture = {});
/// A button on an image, with its label as a child "Label".
engine::Button& button(engine::Object& parent, std::string name, const Place& place, std::string label,
                       engine::Color colour = kButtonColour);
engine::Slider& slider(engine::Object& parent, std::string name, const Place& place, float min, float max,
                       float value);
engine::TextInput& input(engine::Object& parent, std::string name, const Place& place,
                         std::string placeholder, int characterLimit);
/// A backdrop image of a centred panel; inactive unless `shown`.
engine::Object& panel(engine::Object& parent, std::string name, engine::Vec2 size, bool shown);

}  // namespace scenes::ui
