/*
 * Builds widgets in layers: rect makes the child object and its rectangle, text and image add a
 * visible component to that, and button, slider, input and panel start from an image and work on
 * its object. canvas, rect and panel return the object; the others return the component they
 * added, from which object() leads back to the object.
 */
#include "scenes/ui.h"

namespace scenes::ui {

engine::Object& canvas(engine::World& w, std::string name, int sortOrder) {
    auto& o = w.create(std::move(name));
    o.add<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

engine::Object& rect(engine::Object& parent, std::string name, const Place& place) {
    auto& o = parent.createChild(std::move(name));
    auto& r = o.add<engine::UiRect>();
    r.anchor = place.anchor;
    r.pivot = place.pivot;
    r.size = place.size;
    // The offset becomes the object's local position, so setting that position later replaces it.
    o.setLocalPosition({place.pos.x, place.pos.y, 0});
    return o;
}

engine::Text& text(engine::Object& parent, std::string name, const Place& place, std::string content,
                   float fontSize, engine::TextAlign align) {
    auto& t = rect(parent, std::move(name), place).add<engine::Text>();
    t.text = std::move(content);
    t.fontSize = fontSize;
    t.align = align;
    return t;
}

engine::Image& image(engine::Object& parent, std::string name, const Place& place, engine::Color colour,
                     engine::Picture picture) {
    auto& i = rect(parent, std::move(name), place).add<engine::Image>();
    i.color = colour;
    i.picture = std::move(picture);
    return i;
}

engine::Button& button(engine::Object& parent, std::string name, const Place& place, std::string label,
                       engine::Color colour) {
    auto& back = image(parent, std::move(name), place, colour);
    auto& b = back.object().add<engine::Button>();
    // The label's box has the button's own size and is centred on it. An empty label creates no
    // child, so code that looks up "Label" must not expect one there.
    if (!label.empty()) text(back.object(), "Label", {kCentre, {0, 0}, place.size}, std::move(label), 32);
    return b;
}

engine::Slider& slider(engine::Object& parent, std::string name, const Place& place, float min, float max,
                       float value) {
    auto& track = image(parent, std::move(name), place, kBarBack);
    auto& s = track.object().add<engine::Slider>();
    s.minValue = min;
    s.maxValue = max;
    // Set after the range it belongs to, and without notifying, so that building a slider does not
    // pass for a change by the user.
    s.setValueWithoutNotify(value);
    return s;
}

engine::TextInput& input(engine::Object& parent, std::string name, const Place& place,
                         std::string placeholder, int characterLimit) {
    auto& back = image(parent, std::move(name), place, {0.95f, 0.95f, 0.95f, 1});
    auto& in = back.object().add<engine::TextInput>();
    in.placeholder = std::move(placeholder);
    in.characterLimit = characterLimit;
    return in;
}

engine::Object& panel(engine::Object& parent, std::string name, engine::Vec2 size, bool shown) {
    auto& back = image(parent, std::move(name), {kCentre, {0, 0}, size}, kPanelColour);
    // The backdrop's object is the panel itself: content goes in as its children.
    back.object().setActive(shown);
    return back.object();
}

}  // namespace scenes::ui
