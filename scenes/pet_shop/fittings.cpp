// The running shop's main task chain and the fittings it tours: its task panel on the HUD, the shop
// lights and their switch by the door, the power box with its door, the storeroom shutter, and the
// context buttons shown while each is looked at (UpdateShopName).
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "game/core/update_shop_name.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {

constexpr engine::Color kMetal{0.55f, 0.57f, 0.6f, 1};
constexpr engine::Color kLamp{1, 0.97f, 0.85f, 1};
constexpr engine::Color kShutter{0.62f, 0.64f, 0.66f, 1};

/// An animator with the bool "open" whose two states set the part's pose.
engine::Animator& openCloseAnimator(engine::Object& o, engine::Object& part, engine::Vec3 closedAt,
                                    engine::Vec3 openAt, engine::Vec3 closedEuler, engine::Vec3 openEuler) {
    auto& anim = o.add<engine::Animator>();
    anim.addBool("open");
    engine::Handle<engine::Object> p(part);
    auto pose = [p](engine::Vec3 at, engine::Vec3 euler) {
        return [p, at, euler](engine::Animator&) {
            if (!p) return;
            p->setLocalPosition(at);
            p->setLocalEulerAngles(euler);
        };
    };
    anim.addState("Closed", 0.3f).onEnter.addListener(pose(closedAt, closedEuler));
    anim.addState("Opened", 0.3f).onEnter.addListener(pose(openAt, openEuler));
    anim.addTransition("", "Opened", "open", true);
    anim.addTransition("", "Closed", "open", false);
    return anim;
}

engine::Object& block(engine::Object& parent, std::string name, engine::Vec3 localAt, engine::Vec3 size,
                      engine::Color colour, const char* tag = nullptr) {
    auto& o = parent.createChild(std::move(name));
    o.setLocalPosition(localAt);
    auto& s = o.add<engine::Shape>();
    s.size = size;
    s.color = colour;
    if (tag) {
        o.setTag(tag);
        o.add<engine::BoxCollider>().size = size;
        o.add<engine::Outline>().setEnabled(false);
    }
    return o;
}

engine::Object& contextButton(Shop& shop, game::UpdateShopName& chain, std::string name, std::string label,
                              void (game::UpdateShopName::*op)()) {
    auto& b = ui::button(shop.hud, std::move(name), {ui::kBottomRight, {-300, 320}, {220, 110}, {1, 0}},
                         std::move(label));
    b.onClick.addListener(engine::Handle<game::UpdateShopName>(chain), op);
    b.object().setActive(false);
    return b.object();
}

void buildLights(Shop& shop, game::UpdateShopName& chain) {
    auto& lights = shop.site.createChild("Lights");
    for (float x : {-4.f, 0.f, 4.f})
        for (float z : {3.f, 8.f})  // in the full look they glow and light the room while switched on
            dress(block(lights, "Lamp", {x, 3.12f, z}, {1.6f, 0.05f, 0.5f}, kLamp), "", "lamp");
    lights.setActive(false);
    chain.lights = lights;

    // The switch in the front left corner, inside the front wall, out of the customers' way.
    auto& box = shop.site.createChild("LightSwitch");
    box.setPosition({-5.6f, 1.35f, 0.04f});
    auto& plate = block(box, "Plate", {0, 0, 0}, {0.14f, 0.2f, 0.04f}, {0.95f, 0.95f, 0.92f, 1}, "switch");
    auto& lever = block(box, "Lever", {0, -0.03f, -0.03f}, {0.04f, 0.06f, 0.03f}, {0.2f, 0.2f, 0.2f, 1});
    chain.switch_anim = openCloseAnimator(plate, lever, {0, -0.03f, -0.03f}, {0, 0.03f, -0.03f}, {}, {});
}

void buildPowerBox(Shop& shop, game::UpdateShopName& chain) {
    auto& box = shop.site.createChild("PowerBox");
    box.setPosition({-6.7f, 1.4f, 0.1f});
    block(box, "Cabinet", {0, 0, 0.05f}, {0.6f, 0.8f, 0.15f}, {0.4f, 0.42f, 0.45f, 1});
    for (int i = 0; i < 3; ++i)
        block(box, "Breaker" + std::to_string(i), {-0.15f + 0.15f * static_cast<float>(i), 0.1f, -0.04f},
              {0.06f, 0.12f, 0.04f}, {0.1f, 0.1f, 0.1f, 1});
    // The door hinges on its left edge: the leaf is a child of the hinge.
    auto& hinge = box.createChild("Hinge");
    hinge.setLocalPosition({-0.3f, 0, -0.04f});
    auto& leaf = block(hinge, "Door", {0.3f, 0, 0}, {0.6f, 0.8f, 0.03f}, kMetal, "door");
    chain.powerdoor_anim =
        openCloseAnimator(leaf, hinge, {-0.3f, 0, -0.04f}, {-0.3f, 0, -0.04f}, {}, {0, 110, 0});
}

void buildShutter(Shop& shop, game::UpdateShopName& chain) {
    // The storeroom's roller shutter, inside the front wall right of the counter.
    auto& frame = shop.site.createChild("StoreroomShutter");
    frame.setPosition({6.8f, 0, 0.06f});
    block(frame, "Opening", {0, 1.1f, 0.02f}, {2, 2.2f, 0.02f}, {0.12f, 0.12f, 0.14f, 1});
    auto& roller = frame.createChild("Roller");
    roller.setLocalPosition({0, 1.1f, 0});
    block(roller, "Slats", {0, 0, 0}, {2, 2.2f, 0.06f}, kShutter, "Shutter");
    chain.factory_door_anim = openCloseAnimator(frame, roller, {0, 1.1f, 0}, {0, 2.9f, 0}, {}, {});
}

void buildTaskPanel(Shop& shop, game::UpdateShopName& chain) {
    // Where the tutorial's panel was: the tutorial's goes two seconds after it ends, then this one comes.
    auto& panel = ui::image(shop.hud, "MainTaskPanel", {ui::kTopLeft, {30, -120}, {620, 100}, {0, 1}},
                            ui::kPanelColour);
    chain.task_txt = ui::text(panel.object(), "TaskText", {ui::kCentre, {0, 0}, {590, 90}}, "", 32,
                              engine::TextAlign::Left);
    // It only tells: taps go through it (to the counter's products in the counter view).
    panel.raycastTarget = false;
    chain.task_txt->raycastTarget = false;
    panel.object().setActive(false);
    chain.taskPanel = panel.object();
    auto& slide = panel.object().add<engine::Animator>();
    slide.addBool("In", true);
    chain.taski = slide;
}

}  // namespace

void buildFittings(Shop& shop) {
    auto& chain = shop.world.spawn<game::UpdateShopName>("UpdateShopName");
    buildTaskPanel(shop, chain);
    buildLights(shop, chain);
    buildPowerBox(shop, chain);
    buildShutter(shop, chain);
    chain.breaker_btn =
        contextButton(shop, chain, "SwitchButton", "Lights", &game::UpdateShopName::Switchbtn);
    chain.Powerdoor_btn =
        contextButton(shop, chain, "PowerBoxButton", "Power box", &game::UpdateShopName::doorbtn);
    chain.Shutter_btn =
        contextButton(shop, chain, "ShutterButton", "Shutter", &game::UpdateShopName::factorydoor);
    shop.guide.hooks["powerBox"] =
        [b = engine::Handle<engine::Object>(*chain.Powerdoor_btn)](std::function<void()> f) {
            if (auto* button = b ? b->get<engine::Button>() : nullptr)
                button->onClick.addListener(std::move(f));
        };
    shop.guide.hooks["shutter"] =
        [b = engine::Handle<engine::Object>(*chain.Shutter_btn)](std::function<void()> f) {
            if (auto* button = b ? b->get<engine::Button>() : nullptr)
                button->onClick.addListener(std::move(f));
        };

    // The name on the sign and in the name panel's field; a confirmed rename is the chain's first step.
    chain.shopname = shop.setup.TM;
    chain.NP = shop.setup.IF;
    engine::Handle<game::UpdateShopName> h(chain);
    if (engine::Object* carryOn = shop.panels.find("NewSign/Continue"))
        if (auto* b = carryOn->get<engine::Button>()) b->onClick.addListener(h, &game::UpdateShopName::OK);
    // Two seconds after the tutorial's end its panel goes and the main chain begins.
    shop.setup.tutorialh.addListener([h] {
        if (h) h->BeginTasks();
    });

    // The open/close sign turns through the chain (its step 11), which opens the shop for customers.
    auto* day = shop.world.findComponent<game::CustomerManager>(true);
    auto* sign = day && day->Shop_btn ? day->Shop_btn->get<engine::Button>() : nullptr;
    if (!sign) {
        shop.world.log().error("the shop has no working day with a sign button for the main chain");
        return;
    }
    chain.ShopToggled.addListener(engine::Handle<game::CustomerManager>(*day),
                                  &game::CustomerManager::OpenShop);
    sign->onClick.removeAllListeners();
    sign->onClick.addListener(h, &game::UpdateShopName::Shop);
}

}  // namespace scenes::pet_shop
