/*
 * Lets keys press on-screen buttons. At start the list of actions is completed and the buttons get
 * hidden key badges; after that, lateUpdate lays out the shown buttons, hands out keys and writes
 * them on the badges, and update turns key presses into button presses using those assignments.
 * The two share the key stored in each action, so a press acts on the letter last shown. Presses
 * in progress are kept apart in held_, so a release reaches the button that was pressed even if
 * its key has since moved.
 */
#include "scenes/pet_shop/action_keys.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "scenes/pet_shop/panel_pointer.h"

namespace scenes::pet_shop {

namespace {
constexpr float kBadge = 56;  ///< the key's square on the button's left
constexpr float kBadgeInset = 10;
constexpr engine::Color kBadgeColour{0.1f, 0.1f, 0.12f, 0.9f};

engine::UiRect* rectOf(engine::Object& o) { return o.get<engine::UiRect>(); }
}  // namespace

void ActionKeys::start() {
    // Buttons of this canvas that the list leaves out (content added later) are actions too.
    std::vector<Action> extra;
    for (int i = 0; i < object().childCount(); ++i) {
        engine::Button* b = object().child(i)->get<engine::Button>();
        bool listed = std::any_of(actions.begin(), actions.end(), [&](const Action& a) {
            return a.button.get() == b ||
                   std::any_of(a.twins.begin(), a.twins.end(), [&](const auto& t) { return t.get() == b; });
        });
        if (b && !listed) extra.push_back({*b, {}, ""});
    }
    auto at = std::find_if(actions.begin(), actions.end(),
                           [&](const Action& a) { return joinBefore && a.button.get() == joinBefore.get(); });
    // With an empty list this stays at the end, so the extras simply become the list.
    if (at == actions.end() && !actions.empty()) at = actions.end() - 1;
    actions.insert(at, extra.begin(), extra.end());
    for (Action& a : actions) {
        // The size must be set before badge(), which fits the label to it. Twins keep their own
        // size.
        if (engine::UiRect* r = a.button ? rectOf(a.button->object()) : nullptr) r->size = cellSize;
        if (a.button) badge(*a.button);
        for (auto& twin : a.twins)
            if (twin) badge(*twin);
    }
}

/// A dark square with the key's letter at the button's left, and the label moved over beside it.
void ActionKeys::badge(engine::Button& button) {
    engine::Object& o = button.object();
    engine::UiRect* own = rectOf(o);
    // An existing "Key" child means the button already has its badge, so a second call changes
    // nothing.
    if (!own || o.find("Key")) return;
    engine::Vec2 size = own->size;
    if (engine::Object* label = o.find("Label"); label && rectOf(*label)) {
        engine::UiRect& r = *rectOf(*label);
        r.anchor = {0.5f, 0.5f};
        r.pivot = {0.5f, 0.5f};
        // A 250 wide button leaves 250 - 56 - 30 = 164 for the label. Shifted right by 33, it
        // spans -49 to 115 from the centre, 10 clear of both the badge and the right edge.
        r.size = {std::max(10.f, size.x - kBadge - 3 * kBadgeInset), size.y};
        label->setLocalPosition({(kBadge + kBadgeInset) / 2, 0, 0});
    }
    auto& key = o.createChild("Key");
    auto& r = key.add<engine::UiRect>();
    r.anchor = {0, 0.5f};
    r.pivot = {0, 0.5f};
    r.size = {kBadge, kBadge};
    key.setLocalPosition({kBadgeInset, 0, 0});
    auto& back = key.add<engine::Image>();
    back.color = kBadgeColour;
    back.raycastTarget = false;
    auto& letter = key.createChild("Letter");
    letter.add<engine::UiRect>().size = {kBadge, kBadge};
    auto& text = letter.add<engine::Text>();
    text.fontSize = 36;
    text.color = engine::Color::yellow();
    key.setActive(false);
}

std::string ActionKeys::keyOf(const engine::Button& button) const {
    for (const Action& a : actions) {
        if (a.button.get() == &button) return a.key;
        for (const auto& twin : a.twins)
            if (twin.get() == &button) return a.key;
    }
    return "";
}

ActionKeys::Action* ActionKeys::actionFor(std::string_view key) {
    for (Action& a : actions)
        if (!a.key.empty() && a.key == key) return &a;
    return nullptr;
}

void ActionKeys::update() {
    auto& input = world().service<engine::Input>();
    bool blocked = pointer && pointer->panelUp();
    // The source identifies the physical input and the key picks the action, so E and "Interact"
    // are held and released separately. Down is handled before up, so a tap within one frame still
    // clicks.
    auto handle = [&](const std::string& source, const char* key, bool down, bool up) {
        if (down && !blocked)
            if (Action* a = actionFor(key)) keyDown(*a, source);
        if (up) keyUp(source);  // a press always gets its release, panel or not
    };
    for (const char* key : kKeys) handle(key, key, input.keyDown(key), input.keyUp(key));
    handle(kInteractButton, kKeys[0], input.buttonDown(kInteractButton), input.buttonUp(kInteractButton));
}

void ActionKeys::keyDown(Action& action, const std::string& source) {
    engine::Button* b = action.button.get();
    if (!b || !b->clickable()) return;
    // Ends any hold this source still has, so held_ has at most one entry per source.
    keyUp(source);
    world().log().info("action key " + action.key + ": " + b->object().name());
    b->press();
    held_.push_back({source, action.button});
}

void ActionKeys::keyUp(const std::string& source) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == source; });
    if (it == held_.end()) return;
    // The handle is copied and the entry erased before the button's listeners run, since erasing
    // invalidates the iterator.
    engine::Handle<engine::Button> button = it->button;
    held_.erase(it);
    if (engine::Button* b = button.get()) {
        b->release();
        b->click();  // does nothing once the press has hidden it (a finished mop)
    }
}

void ActionKeys::lateUpdate() {
    size_t shown = 0;
    bool blocked = pointer && pointer->panelUp();  // the mouse works the panel; keys show only after
    for (Action& a : actions) {
        engine::Button* b = a.button.get();
        bool on = b && b->object().activeInHierarchy();
        // Reads the count before place() advances it. A seventh shown action still gets a cell,
        // but no key.
        a.key = on && !blocked && shown < kKeys.size() ? kKeys[shown] : "";
        if (on) place(*b, static_cast<int>(shown++));
        // Twins follow the main button: while that is hidden the key is empty, and their badges
        // hide too.
        auto show = [&](engine::Button* button) {
            engine::Object* key = button ? button->object().find("Key") : nullptr;
            if (!key) return;
            key->setActive(!a.key.empty());
            if (auto* letter = key->find("Letter")) letter->get<engine::Text>()->text = a.key;
        };
        show(b);
        for (auto& twin : a.twins) show(twin.get());
    }
}

void ActionKeys::place(engine::Button& button, int cell) const {
    engine::UiRect* r = rectOf(button.object());
    if (!r) return;
    // At least one column, to avoid dividing by zero. With the defaults, cell 3 is column 1, row
    // 1, at x = -24 - 262 = -286 and y = 24 + 112 = 136.
    int column = cell % std::max(1, columns), row = cell / std::max(1, columns);
    r->anchor = {1, 0};
    r->pivot = {1, 0};
    r->size = cellSize;
    button.object().setLocalPosition({-margin.x - static_cast<float>(column) * (cellSize.x + gap.x),
                                      margin.y + static_cast<float>(row) * (cellSize.y + gap.y), 0});
}

}  // namespace scenes::pet_shop
