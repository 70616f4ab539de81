// The counter: the manager with its desk and computer targets, the counter view, the buttons to step
// behind and to leave it, and the screen of panels shown meanwhile.
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "game/customers/counter_manager.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {

constexpr engine::Vec3 kCounterView{3.75f, 1.85f, 1.15f};
constexpr engine::Vec3 kCounterViewTarget{3.75f, 0.95f, 2.95f};
constexpr float kViewBlend = 0.6f;

/// Puts a room block on a layer as a look-ray target with a tag and a highlight.
engine::Object* target(Shop& shop, const char* path, const char* tag, int layer) {
    engine::Object* o = shop.site.find(path);
    if (!o) {
        shop.world.log().error(std::string("the shop has no ") + path + " for the counter to target");
        return nullptr;
    }
    o->setTag(tag);
    o->setLayer(layer);
    auto& outline = o->add<engine::Outline>();
    outline.outlineColor = engine::Color::yellow();
    outline.setEnabled(false);
    return o;
}

engine::Button& hiddenButton(engine::Object& canvas, std::string name, const ui::Place& place,
                             std::string label) {
    auto& b = ui::button(canvas, std::move(name), place, std::move(label));
    b.object().setActive(false);
    return b;
}

}  // namespace

void addCounterContent(Shop& shop) {
    engine::World& w = shop.world;
    auto& counter = w.spawn<game::CounterManager>("CounterManager");
    engine::Handle<game::CounterManager> self(counter);
    counter.CounterdeskLayer = layers::bit(layers::CounterDesk);
    counter.shopLayer = layers::bit(layers::Default) | layers::bit(layers::Computer);
    counter.AIOn = false;  // the cash panel opens when the cash lands on the counter
    engine::Object* desk = target(shop, "Room/Counter", "Desk", layers::CounterDesk);
    target(shop, "Room/ShopComputer", "market", layers::Computer);
    // The computer is found once the set-up is finished.
    counter.ShopDetection = false;
    shop.setup.FinishTask.addListener([self] {
        if (self) self->ShopeDetectionSet(true);
    });

    auto& view = shop.site.createChild("CounterView");
    view.setPosition(kCounterView);
    view.lookAt(kCounterViewTarget);
    auto& cam = view.add<engine::VirtualCamera>();
    cam.setPriority(0);
    cam.blendTime = kViewBlend;
    view.setActive(false);
    counter.marketCam = cam;

    // What is shown while the player stands behind the counter.
    auto& screen = ui::rect(shop.panels, "CounterScreen", {ui::kCentre, {0, 0}, {1920, 1080}});
    screen.setActive(false);
    engine::Object& stats = buildDayStats(shop, counter);
    buildCounterPanels(counter, screen, stats);

    engine::Object* canvas = w.find("ActionButtons");
    engine::Object& buttons = canvas ? *canvas : shop.hud;
    auto& on =
        hiddenButton(buttons, "Checkout", {ui::kBottomRight, {-300, 320}, {200, 110}, {1, 0}}, "Checkout");
    auto& leave = hiddenButton(buttons, "LeaveCounter", {ui::kTopRight, {-30, -130}, {260, 90}, {1, 1}},
                               "Leave counter");
    counter.CheckoutOn_btn = on.object();
    counter.CheckOutLeave_btn = leave.object();
    engine::Handle<engine::Object> shown(screen), statsPanel(stats);
    on.onClick.addListener(self, &game::CounterManager::OnDesk);
    on.onClick.addListener([shown] {
        if (shown) shown->setActive(true);
    });
    leave.onClick.addListener(self, &game::CounterManager::LeaveDesk);
    leave.onClick.addListener([shown, statsPanel] {
        if (shown) shown->setActive(false);
        if (statsPanel) statsPanel->setActive(false);
    });

    if (desk) {
        auto& top = shop.site.createChild("CounterTop");
        top.setPosition({desk->position().x, 1.0f, desk->position().z});
        buildChangeTray(top, counter);
        buildCheckouts(top, counter, loadCatalog(w.log()));
    }
}

}  // namespace scenes::pet_shop
