/*
 * Lists the active widgets in draw order, finds the one under a point and feeds touches and typing
 * to it. advance lays the widgets out once and hands that list to the touch handlers, so the
 * touches of one step are tested against the same layout. presses_ remembers touches that began on
 * UI, from beginTouch until endTouch or until the touch vanishes from the input. focused_ is the
 * text field being typed into; edit runs after the touches, so a field tapped in this step already
 * receives this step's typing.
 */
#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

bool isWidget(Component& c) {
    return dynamic_cast<Image*>(&c) || dynamic_cast<Text*>(&c) || dynamic_cast<Button*>(&c) ||
           dynamic_cast<Slider*>(&c) || dynamic_cast<TextInput*>(&c);
}

void collectCanvases(Object& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    // A disabled canvas is not collected and does not stop the descent, so an enabled canvas
    // further down is collected as a root of its own.
    if (Canvas* c = o.get<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // canvases below it are laid out as part of it
    }
    for (Object* child : o.children()) collectCanvases(*child, out);
}

// An object's widgets go in before its children's, which puts children on top for drawing and
// first for hits. A disabled widget is left out, but the objects below it are still laid out.
void layOut(Object& o, const UiBox& box, std::vector<UiWidget>& out) {
    for (auto& c : o.components())
        if (c->enabled() && isWidget(*c)) out.push_back({c.get(), box});
    for (Object* child : o.children())
        if (child->activeInHierarchy()) layOut(*child, childBox(box, *child), out);
}

bool blocks(const UiWidget& w) {
    if (auto* image = w.as<Image>()) return image->raycastTarget;
    if (auto* text = w.as<Text>()) return text->raycastTarget;
    return true;  // buttons, sliders and text fields
}

Object* blockerIn(const std::vector<UiWidget>& list, Vec2 pos) {
    // Walked backwards because later widgets are drawn on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (blocks(*it) && it->box.contains(pos)) return &it->component->object();
    return nullptr;
}

// As events bubble: the nearest widget that handles pointers, on the blocker or above it, takes the
// touch; when it is not interactable the touch goes nowhere.
UiTarget targetFor(Object* blocker) {
    // A disabled widget is passed over and the climb goes on, while an enabled one that is not
    // interactable ends it with an empty target. On one object a Button is preferred to a Slider,
    // and a Slider to a TextInput.
    for (Object* o = blocker; o; o = o->parent()) {
        if (auto* b = o->get<Button>(); b && b->isActiveAndEnabled())
            return b->interactable ? UiTarget{o, b, nullptr, nullptr} : UiTarget{};
        if (auto* s = o->get<Slider>(); s && s->isActiveAndEnabled())
            return s->interactable ? UiTarget{o, nullptr, s, nullptr} : UiTarget{};
        if (auto* t = o->get<TextInput>(); t && t->isActiveAndEnabled())
            return t->interactable ? UiTarget{o, nullptr, nullptr, t} : UiTarget{};
    }
    return {};
}

const UiBox* boxIn(const std::vector<UiWidget>& list, const Component* c) {
    for (const UiWidget& w : list)
        if (w.component == c) return &w.box;
    return nullptr;
}

// Sliders run from minValue at their left edge to maxValue at their right edge.
void dragSlider(Slider& slider, const std::vector<UiWidget>& list, Vec2 pos) {
    const UiBox* box = boxIn(list, &slider);
    if (!box || !slider.interactable || box->size.x <= 0) return;
    auto local = box->toLocal(pos);
    if (!local) return;
    // With a width of 200 and pivot 0.5, localMin is -100, so a touch at local x 50 gives t =
    // 0.75, or 7.5 on a range of 0 to 10. Clamping lets a finger dragged past the edge hold the
    // end value.
    float t = clamp01((local->x - box->localMin().x) / box->size.x);
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

// Drops UTF-8 continuation bytes first and then the lead byte, so the two-byte C3 A9 goes as one
// character. Empty text stays empty.
void eraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

std::string printable(const std::string& typed) {
    std::string out;
    // Leaves out control characters such as newline, backspace and delete. The unsigned cast keeps
    // bytes from 0x80 up, so multi-byte characters pass whole.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

}  // namespace

// The input snapshot is made first, so it is always there to read.
UiService::UiService(World& world) : world_(world) { world.service<Input>(); }

Input& UiService::input() const { return world_.service<Input>(); }

Vec2 UiService::screenSize() const { return input().screenSize(); }

std::vector<UiWidget> UiService::widgets() const {
    std::vector<Canvas*> canvases;
    for (Object* root : world_.roots()) collectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiWidget> out;
    Vec2 screen = screenSize();
    for (Canvas* c : canvases) layOut(c->object(), canvasBox(*c, screen), out);
    return out;
}

Object* UiService::blockerAt(Vec2 screenPos) const { return blockerIn(widgets(), screenPos); }

UiTarget UiService::topmostAt(Vec2 screenPos) const { return targetFor(blockerAt(screenPos)); }

bool UiService::isPointerOverUi(int pointerId) const {
    const Touch* t = input().findTouch(pointerId);
    if (!t) return false;
    // A finger that began on UI still counts after it slides off the widget.
    auto held = std::find_if(presses_.begin(), presses_.end(),
                             [&](const Press& p) { return p.touchId == pointerId; });
    return held != presses_.end() || blockerAt(t->position) != nullptr;
}

bool UiService::isPointerOverUi() const {
    Touch p = input().pointer();
    return p.phase != TouchPhase::None && isPointerOverUi(p.id);
}

UiService::Press* UiService::pressOf(int touchId) {
    for (Press& p : presses_)
        if (p.touchId == touchId) return &p;
    return nullptr;
}

void UiService::advance(float) {
    const Input& in = input();
    // Skips the layout when idle. A remaining press may still need its button released, and a
    // focused field takes typing without any touch.
    if (in.touches().empty() && presses_.empty() && !focused_) return;
    std::vector<UiWidget> list = widgets();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                beginTouch(t, list);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                moveTouch(t, list);
                break;
            case TouchPhase::Ended:
                endTouch(t, list, true);
                break;
            case TouchPhase::Canceled:
                endTouch(t, list, false);
                break;
            case TouchPhase::None:
                break;
        }
    }
    // A touch the snapshot lost without an end still lets go of what it held.
    std::erase_if(presses_, [&](Press& p) {
        if (in.findTouch(p.touchId)) return false;
        if (p.button) p.button->release();
        return true;
    });
    edit();
}

void UiService::beginTouch(const Touch& touch, const std::vector<UiWidget>& list) {
    Object* blocker = blockerIn(list, touch.position);
    UiTarget target = targetFor(blocker);
    // Comes before the return for a null blocker, so a tap on empty screen also ends the edit.
    // Tapping the focused field again keeps it focused.
    if (focused_ && focused_.get() != target.textInput) endEdit();
    if (!blocker) return;
    Press press{touch.id, {}, {}};
    // A second finger on a button already held does not press it again.
    if (target.button && !target.button->pressed && target.button->press()) press.button = target.button;
    if (target.slider) {
        press.slider = target.slider;
        dragSlider(*target.slider, list, touch.position);
    }
    if (target.textInput) focused_ = target.textInput;
    // Recorded even when no widget takes the touch, so a finger that began on a plain image stays
    // claimed by the UI.
    presses_.push_back(press);
}

void UiService::moveTouch(const Touch& touch, const std::vector<UiWidget>& list) {
    Press* p = pressOf(touch.id);
    if (p && p->slider) dragSlider(*p->slider, list, touch.position);
}

void UiService::endTouch(const Touch& touch, const std::vector<UiWidget>& list, bool completed) {
    Press* p = pressOf(touch.id);
    if (!p) return;
    // Copied because the erase invalidates p. The entry goes before release() and click() run
    // their handlers, which therefore see the touch as no longer held.
    Press press = *p;
    std::erase_if(presses_, [&](const Press& q) { return q.touchId == touch.id; });
    // A canceled touch leaves the slider at the value of its last drag.
    if (press.slider && completed) dragSlider(*press.slider, list, touch.position);
    if (Button* b = press.button.get()) {
        b->release();
        // Clicks only when the finger lifts over the button it pressed (click() refuses when the
        // button went inactive or non-interactable meanwhile).
        if (completed && targetFor(blockerIn(list, touch.position)).button == b) b->click();
    }
}

void UiService::edit() {
    TextInput* field = focused_.get();
    if (!field) return;
    // Focus is dropped here without calling onEndEdit.
    if (!field->isActiveAndEnabled() || !field->interactable) {
        focused_.reset();
        return;
    }
    const Input& in = input();
    std::string text = field->text() + printable(in.typedText());
    // Applied after the typed text is appended: "ab" with "c" and Backspace in the same step stays
    // "ab". The single setText then fires at most one change event.
    if (in.keyDown("Backspace")) eraseLastCharacter(text);
    field->setText(std::move(text));
    if (in.keyDown("Return")) endEdit();
}

void UiService::endEdit() {
    TextInput* field = focused_.get();
    // Cleared before the handler runs, so onEndEdit already sees no focused field.
    focused_.reset();
    if (field) field->onEndEdit.invoke(field->text());
}

}  // namespace engine
