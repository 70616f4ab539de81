// The delivery yard on the sidewalk left of the door: the cargo zone around the delivery spots, lit
// while boxes wait in it; the conveyor belt that runs to it from the delivery van; and the van itself,
// parked beside the shop with crates in its open back and a seat the player can take.
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shape.h"
#include "game/core/focus_controller.h"
#include "game/ordering/cargo_checker.h"
#include "game/ordering/ship_belt.h"
#include "game/ordering/vehicle.h"
#include "scenes/pet_shop/ordering_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kZonePaint{0.95f, 0.78f, 0.2f, 1};
constexpr Color kZoneLit{0.3f, 1, 0.4f, 1};
constexpr Color kBeltFrame{0.38f, 0.4f, 0.43f, 1};
constexpr Color kRubber{0.34f, 0.34f, 0.36f, 1};
constexpr Color kVanWhite{0.93f, 0.93f, 0.9f, 1};
constexpr Color kVanStripe{0.85f, 0.3f, 0.2f, 1};
constexpr Color kGlass{0.2f, 0.28f, 0.36f, 1};
constexpr Color kTyre{0.12f, 0.12f, 0.13f, 1};

constexpr Vec3 kZoneCentre{-4.5f, 0, -2.5f};  // around the delivery spots
constexpr Vec3 kZoneSize{5, 2, 1.6f};
constexpr Vec3 kVanAt{-13.8f, 0, -1.4f};  // on the sidewalk, its open back towards the belt
constexpr float kVanYaw = -90;            // the nose points down the street (-x)
constexpr Vec3 kBeltAt{-9.25f, 0, -1.6f};
constexpr float kBeltLength = 4.3f;
constexpr float kBeltHeight = 0.7f;
constexpr int kVanSeatPriority = 12;  // above the counter view, which is never on at the same time
constexpr float kSeatBlend = 0.6f;

engine::Object& part(engine::Object& parent, std::string name, Vec3 local, Vec3 size, Color colour,
                     std::string surface = {}, engine::ShapeKind kind = engine::ShapeKind::Box) {
    auto& o = parent.createChild(std::move(name));
    o.setLocalPosition(local);
    auto& s = o.add<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = colour;
    if (!surface.empty()) dress(o, "", std::move(surface));
    return o;
}

void buildCargoZone(engine::Object& site) {
    auto& zone = site.createChild("CargoZone");
    zone.setPosition(kZoneCentre);
    zone.setLayer(layers::IgnoreRaycast);
    auto& volume = zone.add<engine::BoxCollider>();
    volume.size = kZoneSize;
    volume.center = {0, kZoneSize.y / 2, 0};
    volume.isTrigger = true;
    // Painted edges on the paving; the outline of the whole zone is the highlight.
    auto& outline = zone.add<engine::Outline>();
    outline.outlineColor = kZoneLit;
    outline.outlineWidth = 4;
    outline.setEnabled(false);
    const float w = kZoneSize.x, d = kZoneSize.z, line = 0.08f, y = 0.012f;
    part(zone, "EdgeFront", {0, y, -d / 2}, {w, 0.01f, line}, kZonePaint);
    part(zone, "EdgeBack", {0, y, d / 2}, {w, 0.01f, line}, kZonePaint);
    part(zone, "EdgeLeft", {-w / 2, y, 0}, {line, 0.01f, d}, kZonePaint);
    part(zone, "EdgeRight", {w / 2, y, 0}, {line, 0.01f, d}, kZonePaint);
    zone.add<game::CargoChecker>();
}

std::shared_ptr<engine::Material> material(std::string name) {
    auto m = std::make_shared<engine::Material>(std::move(name));
    m->setColor(Color::white());
    return m;
}

void buildBelt(engine::Object& site) {
    auto& belt = site.createChild("ConveyorBelt");
    belt.setPosition(kBeltAt);
    belt.setEulerAngles({0, kVanYaw, 0});  // runs along x, carrying towards the cargo zone
    auto& frame = solidBlock(belt, "Frame", kBeltAt + Vec3{0, kBeltHeight / 2 - 0.05f, 0},
                             {0.8f, kBeltHeight - 0.1f, kBeltLength}, kBeltFrame);
    dress(frame, "", "metal");
    for (float z : {-kBeltLength / 2, kBeltLength / 2}) {
        auto& drum = part(belt, "Drum", {0, kBeltHeight - 0.05f, z}, {0.12f, 0.76f, 0.12f}, kBeltFrame,
                          "metal", engine::ShapeKind::Cylinder);
        drum.setLocalEulerAngles({0, 0, 90});
    }
    // The belt's top run and the short run that turns down at the cargo zone's end (its -z end: the
    // surface runs towards -z); both slide together.
    auto beltSurface = material("Belt");
    auto& top =
        part(belt, "Belt", {0, kBeltHeight, 0.15f}, {0.7f, 0.04f, kBeltLength - 0.3f}, kRubber, "belt");
    top.add<engine::Renderer>().sharedMaterials = {beltSurface};
    auto& end = part(belt, "BeltEnd", {0, kBeltHeight - 0.07f, -kBeltLength / 2 + 0.12f}, {0.7f, 0.04f, 0.3f},
                     kRubber, "belt");
    end.setLocalEulerAngles({-35, 0, 0});
    end.add<engine::Renderer>().sharedMaterials = {material("BeltTrim"), beltSurface};
    auto& mover = belt.add<game::ShipBelt>();
    mover.beltmesh = *top.get<engine::Renderer>();
    mover.beltmesh2 = *end.get<engine::Renderer>();
}

// The van in its own axes: +z is the nose, -x the driver's side; the cargo box is open at the back.
void buildVanBody(engine::Object& van) {
    part(van, "CargoFloor", {0, 0.55f, -0.7f}, {2.0f, 0.1f, 3.2f}, kVanWhite, "metal");
    part(van, "CargoRoof", {0, 2.45f, -0.7f}, {2.0f, 0.08f, 3.2f}, kVanWhite);
    part(van, "CargoLeft", {-0.97f, 1.5f, -0.7f}, {0.06f, 1.9f, 3.2f}, kVanWhite);
    part(van, "CargoRight", {0.97f, 1.5f, -0.7f}, {0.06f, 1.9f, 3.2f}, kVanWhite);
    part(van, "Bulkhead", {0, 1.5f, 0.87f}, {2.0f, 1.9f, 0.06f}, kVanWhite);
    part(van, "Stripe", {0, 1.2f, -0.7f}, {2.04f, 0.25f, 3.2f}, kVanStripe);
    part(van, "Cab", {0, 1.3f, 1.6f}, {2.0f, 1.6f, 1.4f}, kVanWhite);
    part(van, "Windscreen", {0, 1.75f, 2.31f}, {1.8f, 0.65f, 0.04f}, kGlass);
    part(van, "DriverWindow", {-1.01f, 1.75f, 1.7f}, {0.04f, 0.55f, 0.9f}, kGlass);
    part(van, "PassengerWindow", {1.01f, 1.75f, 1.7f}, {0.04f, 0.55f, 0.9f}, kGlass);
    part(van, "Bonnet", {0, 0.95f, 2.55f}, {2.0f, 0.8f, 0.5f}, kVanWhite);
    part(van, "Bumper", {0, 0.5f, 2.82f}, {2.05f, 0.18f, 0.08f}, kTyre);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.6f, 1.8f}) {
            auto& wheel = part(van, "Wheel", {x, 0.38f, z}, {0.76f, 0.28f, 0.76f}, kTyre, "",
                               engine::ShapeKind::Cylinder);
            wheel.setLocalEulerAngles({0, 0, 90});
        }
    }
    auto& body = van.add<engine::BoxCollider>();
    body.size = {2.1f, 2.5f, 5.4f};
    body.center = {0, 1.25f, 0.25f};
}

/// Four load spots in the open back, front ones first; the scene fills the first three with crates.
game::CarLoader& buildVanLoad(engine::Object& van) {
    auto& loader = van.add<game::CarLoader>();
    int n = 0;
    for (float z : {0.3f, -1.5f})
        for (float x : {-0.45f, 0.45f}) {
            auto& spot = van.createChild("Load" + std::to_string(n++));
            spot.setLocalPosition({x, 0.6f, z});
            loader.loadPosition.emplace_back(spot);
        }
    for (int i = 0; i < 3; ++i) {
        engine::Object* spot = loader.GivePositionAdd();
        if (!spot) break;
        auto& crate = part(*spot, "Crate", {0, 0.3f, 0}, {0.7f, 0.6f, 0.7f}, look::kCardboard, "cardboard");
        crate.setLocalEulerAngles({0, static_cast<float>(i) * 9 - 9, 0});
    }
    return loader;
}

void bindSeat(Shop& shop, game::CarEnter& car, engine::VirtualCamera& seat, engine::Button& enter,
              engine::Button& leave) {
    engine::Handle<engine::VirtualCamera> view(seat);
    engine::Handle<engine::Object> enterButton(enter.object()), leaveButton(leave.object());
    car.Car_Enter.addListener([view, enterButton, leaveButton] {
        if (view) {
            view->object().setActive(true);
            view->setPriority(kVanSeatPriority);
        }
        // The controls and look rays go off, which frees the pointer for "Get out".
        if (game::FocusController* f = game::FocusController::Instance.get()) f->StartingFocusing();
        if (enterButton) enterButton->setActive(false);
        if (leaveButton) leaveButton->setActive(true);
    });
    car.Car_Exit.addListener([view, enterButton, leaveButton] {
        if (view) {
            view->object().setActive(false);
            view->setPriority(0);
        }
        if (leaveButton) leaveButton->setActive(false);
        if (enterButton) enterButton->setActive(true);  // still standing by the door
    });
    // Walking comes back a moment after stepping out, unless the player got straight back in.
    car.Car_Exit_Delay.addListener([] {
        if (game::FocusController* f = game::FocusController::Instance.get()) f->EndingFocus();
    });
    engine::Handle<game::CarEnter> self(car);
    engine::Handle<engine::Object> player = shop.gm.Player;
    leave.onClick.addListener([self, player] {
        if (self && player) self->CarExiting(*player);
    });
}

void buildVan(Shop& shop) {
    auto& van = shop.site.createChild("DeliveryVan");
    van.setPosition(kVanAt);
    van.setEulerAngles({0, kVanYaw, 0});
    buildVanBody(van);
    buildVanLoad(van);

    auto& seat = van.createChild("DriverView");
    seat.setLocalPosition({-0.45f, 1.75f, 1.45f});
    auto& cam = seat.add<engine::VirtualCamera>();
    cam.setPriority(0);
    cam.blendTime = kSeatBlend;
    seat.setActive(false);

    auto& door = van.createChild("DoorZone");
    door.setLocalPosition({-1.75f, 1, 1.5f});
    door.setLayer(layers::IgnoreRaycast);
    auto& volume = door.add<engine::BoxCollider>();
    volume.size = {1.5f, 2, 2};
    volume.isTrigger = true;
    auto& car = door.add<game::CarEnter>();

    engine::Object* canvas = shop.world.find("ActionButtons");
    engine::Object& buttons = canvas ? *canvas : shop.hud;
    auto& enter =
        ui::button(buttons, "EnterVan", {ui::kBottomRight, {-300, 320}, {200, 110}, {1, 0}}, "Get in");
    enter.object().setActive(false);
    auto& leave = ui::button(buttons, "LeaveVan", {ui::kTopRight, {-30, -130}, {260, 90}, {1, 1}}, "Get out");
    leave.object().setActive(false);
    car.CarEnter_btn = enter;
    car.CarExit_btn = leave;
    bindSeat(shop, car, cam, enter, leave);
}

}  // namespace

void buildDeliveryYard(Shop& shop) {
    buildCargoZone(shop.site);
    buildBelt(shop.site);
    buildVan(shop);
}

}  // namespace scenes::pet_shop
