#pragma once
// Keyboard and mouse for the on-screen action buttons: the shown actions line up bottom right in
// priority order, and each takes a key in turn (E first, then Q, R, F, ...), written on the button.
// A key held down holds its button (the mop), and its release clicks it; the "Interact" button (the
// left mouse button while the pointer is locked) is the first key's twin. A twin button (a second
// button of the same action elsewhere on screen) shows and takes the same key.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace scenes::pet_shop {

class PanelPointer;

class ActionKeys : public engine::Component {
public:
    struct Action {
        engine::Handle<engine::Button> button;
        std::vector<engine::Handle<engine::Button>> twins;
        std::string key;  ///< "" while not shown
    };

    /// The keys in the order shown actions take them.
    static constexpr std::array<const char*, 6> kKeys{"E", "Q", "R", "F", "T", "V"};
    /// The input button that works as the first key (the left mouse button while looking around).
    static constexpr const char* kInteractButton = "Interact";

    /// In priority order: the first one shown is the primary action. At start, the buttons of this
    /// component's canvas that the list leaves out join it before `joinBefore`.
    std::vector<Action> actions;
    /// The action the canvas' unlisted buttons go before (the shop computer's Use, which shows all the
    /// time); without it they go before the last entry.
    engine::Handle<engine::Button> joinBefore;
    /// Keys do nothing while this says a panel is up.
    engine::Handle<PanelPointer> pointer;
    /// The bar's cells, from the bottom right corner leftwards and then up (canvas units).
    engine::Vec2 cellSize{250, 100};
    engine::Vec2 gap{12, 12};
    engine::Vec2 margin{24, 24};
    int columns = 2;

    ENGINE_INSPECT(ActionKeys, cellSize, gap, margin, columns)

    /// The key shown on the button, "" when it has none.
    std::string keyOf(const engine::Button& button) const;

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    Action* actionFor(std::string_view key);
    void keyDown(Action& action, const std::string& key);
    void keyUp(const std::string& key);
    void place(engine::Button& button, int cell) const;
    void badge(engine::Button& button);

    struct Held {
        std::string key;
        engine::Handle<engine::Button> button;
    };
    std::vector<Held> held_;
};

}  // namespace scenes::pet_shop
