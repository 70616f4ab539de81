// The shop door's action button: shown while the player stands on a side of the door once the shop is
// theirs (its leaves tagged "Interact"); a tap opens or closes the door from that side.
#include "game/stocking/event_relays.h"
#include "game/stocking/interact_door.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

class DoorSideButton : public engine::Component {
public:
    engine::Handle<engine::Object> button;
    engine::Handle<game::DoorSiders> side;  ///< the side the player stands on
    std::vector<engine::Handle<engine::Object>> leaves;
    ENGINE_INSPECT(DoorSideButton, button, side)

    void enter(engine::Handle<game::DoorSiders> s) { side = s; }
    void leave(engine::Handle<game::DoorSiders> s) {
        if (side == s) side.reset();
    }
    void press() {
        if (usable()) side->InteractWithDoor();
    }

protected:
    void update() override {
        bool show = usable();
        if (button && button->activeSelf() != show) button->setActive(show);
    }

private:
    bool usable() const {
        if (!side || leaves.empty()) return false;
        for (const auto& l : leaves)
            if (!l || !l->compareTag("Interact")) return false;
        return true;
    }
};

}  // namespace

void wireShopDoorButton(Shop& shop, engine::Button& button) {
    engine::Object* frame = shop.site.find("ShopDoor");
    if (!frame) {
        shop.world.log().error("the shop has no ShopDoor for its door button");
        return;
    }
    auto& watcher = button.object().parent()->createChild("ShopDoorWatcher").add<DoorSideButton>();
    watcher.button = button.object();
    watcher.leaves = shop.gm.PetShopDoor;
    engine::Handle<DoorSideButton> w(watcher);
    for (game::DoorSiders* side : frame->getAllInChildren<game::DoorSiders>(true)) {
        auto* relay = side->get<game::ColliderTriggerEvents>();
        if (!relay) continue;
        engine::Handle<game::DoorSiders> s(*side);
        relay->OnEnter.addListener([w, s] {
            if (w) w->enter(s);
        });
        relay->OnExit.addListener([w, s] {
            if (w) w->leave(s);
        });
    }
    button.onClick.addListener(w, &DoorSideButton::press);
}

}  // namespace scenes::pet_shop
