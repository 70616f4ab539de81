// The 3D scene behind the menu: the shop on its street in the sun, a camera touring three slow
// paths, and on the third a parachute load that drops wooden crates in front of the shop, with a fade
// over each cut.
#include "scenes/menu_backdrop.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/path.h"
#include "engine/render/appearance.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "engine/tween/tweens.h"
#include "game/core/camera_helpers.h"
#include "game/ordering/parachute_on_main.h"
#include "scenes/ui.h"

namespace scenes::front_end {

namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kGrass{0.42f, 0.62f, 0.32f, 1};
constexpr Color kPaving{0.68f, 0.68f, 0.66f, 1};
constexpr Color kAsphalt{0.35f, 0.35f, 0.38f, 1};
constexpr Color kBrick{0.75f, 0.5f, 0.42f, 1};
constexpr Color kCream{0.96f, 0.92f, 0.8f, 1};
constexpr Color kGlass{0.22f, 0.32f, 0.42f, 1};
constexpr Color kCanopy{0.95f, 0.45f, 0.2f, 1};
constexpr Color kCanopyStripe{0.98f, 0.95f, 0.9f, 1};
constexpr Color kCord{0.9f, 0.9f, 0.85f, 1};
constexpr Color kCrateWood{0.7f, 0.5f, 0.3f, 1};

constexpr Vec3 kDropCentre{-6, 0, -5};  // the lawn left of the shop door, beside the menu
constexpr float kDropHeight = 14;
constexpr Vec3 kCrate{0.8f, 0.8f, 0.8f};

engine::Object& piece(engine::Object& parent, std::string name, Vec3 local, Vec3 size, Color colour,
                      std::string surface = {}, engine::ShapeKind kind = engine::ShapeKind::Box) {
    auto& o = parent.createChild(std::move(name));
    o.setLocalPosition(local);
    auto& s = o.add<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = colour;
    if (!surface.empty()) o.add<engine::Appearance>().surface = std::move(surface);
    return o;
}

void scenery(engine::World& world) {
    auto& town = world.create("MenuTown");
    piece(town, "Lawn", {0, -0.05f, -5}, {40, 0.1f, 10}, kGrass);
    piece(town, "Sidewalk", {0, -0.04f, -11}, {80, 0.1f, 2}, kPaving, "paving");
    piece(town, "Street", {0, -0.05f, -16}, {80, 0.1f, 8}, kAsphalt, "asphalt");
    piece(town, "Path", {0, -0.03f, -5}, {2, 0.1f, 10}, kPaving, "paving");
    // The shop: brick front, shop window, door and sign.
    piece(town, "Shop", {0, 2.5f, 4}, {16, 5, 8}, kBrick, "brick");
    piece(town, "ShopWindow", {-4.5f, 1.5f, -0.02f}, {4.5f, 1.7f, 0.04f}, kGlass);
    piece(town, "ShopDoor", {0, 1.1f, -0.02f}, {1.8f, 2.2f, 0.04f}, {0.45f, 0.3f, 0.22f, 1}, "wood");
    piece(town, "SignBoard", {0, 3.3f, -0.1f}, {5, 0.9f, 0.12f}, kCream);
    auto& name = town.createChild("SignName");
    name.setPosition({0, 3.3f, -0.18f});
    name.add<engine::UiRect>().size = {420, 70};
    auto& label = name.add<engine::Text>();
    label.text = "Pet Shop";
    label.fontSize = 60;
    label.color = {0.2f, 0.15f, 0.1f, 1};
    // Neighbours either side, and the row across the street.
    piece(town, "HouseLeft", {-14, 3.5f, 4}, {12, 7, 8}, kCream, "plaster");
    piece(town, "HouseRight", {14, 3, 4}, {12, 6, 8}, {0.7f, 0.8f, 0.85f, 1}, "plaster");
    piece(town, "HousesAcross", {0, 4, -24}, {80, 8, 8}, {0.82f, 0.56f, 0.46f, 1}, "brick");
    for (float x : {-12.f, -6.f, 6.f, 12.f}) {
        piece(town, "Trunk", {x, 1.1f, -9}, {0.22f, 2.2f, 0.22f}, {0.45f, 0.32f, 0.2f, 1}, "",
              engine::ShapeKind::Cylinder);
        piece(town, "Crown", {x, 2.7f, -9}, {2, 1.8f, 2}, {0.3f, 0.55f, 0.25f, 1}, "",
              engine::ShapeKind::Sphere);
    }
    auto& sun = world.create("Sun");
    sun.setEulerAngles({50, 30, 0});
    sun.add<engine::DirectionalLight>();
}

engine::Template woodenBox() {
    return engine::Template("WoodenBox", [](engine::Object& root) {
        piece(root, "Crate", {0, kCrate.y / 2, 0}, kCrate, kCrateWood, "wood");
        piece(root, "Band", {0, kCrate.y / 2, 0}, {kCrate.x + 0.02f, 0.1f, kCrate.z + 0.02f},
              {0.45f, 0.32f, 0.2f, 1});
    });
}

/// The load under its canopy: a striped dome on four cords over a crate; its origin is the crate's
/// bottom, so it lands standing on the ground.
engine::Object& parachuteLoad(engine::World& world) {
    auto& load = world.create("ParachuteLoad");
    piece(load, "Crate", {0, kCrate.y / 2, 0}, kCrate, kCrateWood, "wood");
    piece(load, "Canopy", {0, 4.2f, 0}, {3.6f, 1.4f, 3.6f}, kCanopy, "", engine::ShapeKind::Sphere);
    piece(load, "Stripe", {0, 4.25f, 0}, {3.62f, 0.3f, 3.62f}, kCanopyStripe, "",
          engine::ShapeKind::Cylinder);
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            auto& cord = piece(load, "Cord", {x * 0.75f, 2.3f, z * 0.75f}, {0.03f, 3.2f, 0.03f}, kCord, "",
                               engine::ShapeKind::Cylinder);
            cord.setLocalEulerAngles({-z * 16, 0, x * 16});
        }
    return load;
}

game::ParachuteOnMain& parachute(engine::World& world) {
    auto& drop = world.create("ParachuteDrop");
    auto& chute = drop.add<game::ParachuteOnMain>();
    auto point = [&](std::string name, Vec3 at) -> engine::Object& {
        auto& o = drop.createChild(std::move(name));
        o.setPosition(at);
        return o;
    };
    chute.startingPoint = point("Start", kDropCentre + Vec3{-5, kDropHeight, -3});
    chute.endingPoint = point("End", kDropCentre);
    // A loose grid on the lawn either side of the path: fourteen spots, one crate each at most.
    int n = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 7; ++column) {
            float x = -7.5f + 2.5f * static_cast<float>(column);
            if (std::abs(x) < 1.5f) x += column < 3 ? -1.2f : 1.2f;
            Vec3 at = kDropCentre + Vec3{x, 0, -1.6f + 3.2f * static_cast<float>(row)};
            chute.woodenBoxSpawnPoints.emplace_back(point("Spot" + std::to_string(++n), at));
        }
    chute.objectToMove = parachuteLoad(world);
    chute.woodenBoxPrefab = woodenBox();
    chute.moveDuration = 6;
    return chute;
}

/// A slow dolly between two points, looking at one spot; the virtual camera drives the main camera
/// while its path is the one shown.
engine::Object& cameraPath(engine::World& world, std::string name, Vec3 from, Vec3 to, Vec3 lookAt) {
    auto& path = world.create(std::move(name));
    path.setPosition(from);
    path.lookAt(lookAt);
    auto& cam = path.add<engine::VirtualCamera>();
    cam.blendTime = 0;  // the fade covers the cut
    auto& dolly = path.add<engine::PathAnimation>();
    dolly.path = engine::Polyline({from, to});
    dolly.duration = game::UiCameraMain::kPathSeconds;
    dolly.ease = engine::Ease::InOutSine;
    dolly.loop = engine::PathAnimation::Loop::Yoyo;
    dolly.orient = false;
    dolly.playOnAwake = true;
    path.setActive(false);
    return path;
}

/// A black sheet over the 3D view, under the menu: "FadeOut" clears it from black, "FadeIn" dips to black and
/// back over the cut that follows it a second later.
engine::Animator& screenFade(engine::World& world) {
    auto& canvas = ui::canvas(world, "ScreenFade", -1);
    auto& sheet = ui::image(canvas, "Sheet", {ui::kCentre, {0, 0}, {4000, 3000}}, {0, 0, 0, 0});
    sheet.raycastTarget = false;
    auto& anim = canvas.add<engine::Animator>();
    anim.addState("Idle", 1);
    engine::Handle<engine::Image> image(sheet);
    engine::World* w = &world;
    auto fade = [w, image](float from, float to, float seconds) {
        if (!image) return;
        image->color.a = from;
        w->service<engine::Tweens>().color(*image, image->color, {0, 0, 0, to}, seconds);
    };
    anim.addState("FadeOut", game::UiCameraMain::kFadeSeconds).addEvent(0).call.addListener([fade] {
        fade(1, 0, game::UiCameraMain::kFadeSeconds);
    });
    auto& in = anim.addState("FadeIn", 2 * game::UiCameraMain::kFadeSeconds);
    in.addEvent(0).call.addListener([fade] { fade(0, 1, game::UiCameraMain::kFadeSeconds); });
    in.addEvent(0.5f).call.addListener([fade] { fade(1, 0, game::UiCameraMain::kFadeSeconds); });
    return anim;
}

}  // namespace

void buildMenuBackdrop(engine::World& world) {
    scenery(world);
    auto& camera = world.create("Main Camera");
    auto& main = camera.add<engine::Camera>();
    main.isMain = true;
    main.clearColor = {0.55f, 0.75f, 0.92f, 1};
    camera.setPosition({0, 6, -24});
    camera.lookAt({0, 2, 0});

    game::ParachuteOnMain& chute = parachute(world);
    auto& tour = world.spawn<game::UiCameraMain>("UiCameraMain");
    tour.path = {
        cameraPath(world, "CameraPath1", {-16, 3, -20}, {-6, 4, -19}, {0, 2.5f, 0}),
        cameraPath(world, "CameraPath2", {14, 8, -16}, {6, 5, -13}, {0, 1.5f, 0}),
        cameraPath(world, "CameraPath3", {-3, 7, -21}, {3, 6, -20}, kDropCentre + Vec3{0, 3, 0}),
    };
    tour.parachuteRef = engine::Handle<engine::Component>(&chute);
    tour.screenFade = screenFade(world);
}

}  // namespace scenes::front_end
