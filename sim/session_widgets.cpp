// Session commands that read UI widgets and act on them as a finger would.
#include <limits>

#include "engine/ui/widgets.h"
#include "sim/object_path.h"
#include "sim/session.h"

namespace sim {

// The template's body is in this source file, so it can be instantiated implicitly only here. T
// selects the widget, while the name passed as text serves only the error message.
template <class T>
T& Session::widgetAt(const Request& r, std::string_view what) const {
    engine::Object& o = objectAt(r);
    T* widget = o.get<T>();
    if (!widget) throw CommandError("'" + pathOf(o) + "' has no " + std::string(what));
    return *widget;
}

namespace {

// Why a finger cannot use the widget now, or empty when it can.
std::string unusable(const engine::Component& widget, bool interactable, std::string_view what) {
    // The checks run from the outside in and the first failure is reported: a disabled button
    // under an inactive parent is called "not active".
    std::string where = std::string(what) + " '" + pathOf(widget.object()) + "'";
    if (!widget.object().activeInHierarchy()) return "the " + where + " is not active";
    if (!widget.enabled()) return "the " + where + " is disabled";
    if (!interactable) return "the " + where + " is not interactable";
    return {};
}

// Commands that act call this before touching the widget, so a refused action is an error and
// leaves the widget as it was. Commands that only read do not call it.
void requireUsable(const engine::Component& widget, bool interactable, std::string_view what) {
    if (std::string why = unusable(widget, interactable, what); !why.empty()) throw CommandError(why);
}

// One answer shape for reading and for setting a slider.
Json sliderFields(const engine::Slider& s) {
    return {{"value", jsonNumber(s.value())}, {"min", jsonNumber(s.minValue)},
            {"max", jsonNumber(s.maxValue)},  {"normalized", jsonNumber(s.normalizedValue())},
            {"wholeNumbers", s.wholeNumbers}, {"interactable", s.interactable}};
}

}  // namespace

// An inactive or disabled text can still be read; "active" tells whether it is in use.
Json Session::text(const Request& r) {
    auto& t = widgetAt<engine::Text>(r, "Text");
    return {{"text", t.text},
            {"color", jsonColor(t.color)},
            {"fontSize", jsonNumber(t.fontSize)},
            {"active", t.isActiveAndEnabled()}};
}

Json Session::image(const Request& r) {
    auto& i = widgetAt<engine::Image>(r, "Image");
    return {{"fill", jsonNumber(i.fillAmount())},
            {"filled", i.filled},
            {"color", jsonColor(i.color)},
            {"picture", i.picture ? Json(i.picture.name) : Json(nullptr)},
            {"active", i.isActiveAndEnabled()}};
}

// Reports state without requiring a usable button, so a caller can learn why a click would be
// refused.
Json Session::button(const Request& r) {
    auto& b = widgetAt<engine::Button>(r, "Button");
    return {{"active", b.isActiveAndEnabled()},
            {"interactable", b.interactable},
            {"clickable", b.clickable()},
            {"pressed", b.pressed},
            {"listeners", b.onClick.listenerCount()}};
}

Json Session::click(const Request& r) {
    auto& b = widgetAt<engine::Button>(r, "Button");
    requireUsable(b, b.interactable, "button");
    b.click();
    return Json::object();
}

// Press and release are separate requests, so frames can be stepped between them while the button
// is held.
Json Session::press(const Request& r) {
    auto& b = widgetAt<engine::Button>(r, "Button");
    requireUsable(b, b.interactable, "button");
    b.press();
    // Read back from the button after the press, not assumed to be true.
    return {{"pressed", b.pressed}};
}

Json Session::release(const Request& r) {
    auto& b = widgetAt<engine::Button>(r, "Button");
    // A lifted finger releases even a button that went inactive meanwhile.
    if (!b.release()) throw CommandError("the button '" + pathOf(b.object()) + "' is not pressed");
    return {{"pressed", b.pressed}};
}

Json Session::slider(const Request& r) {
    auto& s = widgetAt<engine::Slider>(r, "Slider");
    // Limits the request to what a float can hold, so the cast below stays in range. The lower
    // bound is the negated maximum because min() of a float type is its smallest positive normal
    // value.
    constexpr double kFloatMost = std::numeric_limits<float>::max();
    if (auto v = r.optNumber("value", -kFloatMost, kFloatMost)) {  // without a value the slider is only read
        requireUsable(s, s.interactable, "slider");
        s.setValue(static_cast<float>(*v));
    }
    // Read after any change, so the answer shows the value the slider kept, which is what the next
    // request will see.
    return sliderFields(s);
}

// Replaces the field's whole text in one go rather than key by key.
Json Session::type(const Request& r) {
    auto& input = widgetAt<engine::TextInput>(r, "TextInput");
    // Read before the usability check, so a request without a valid "text" is reported first.
    std::string typed = r.text("text");
    requireUsable(input, input.interactable, "text input");
    input.setText(std::move(typed));
    // Takes the text from the field, since the local string has been moved from and the listeners
    // should get what the field holds.
    input.onEndEdit.invoke(input.text());  // the player finished typing and left the field
    return {{"text", input.text()}};
}

}  // namespace sim
