// The player's body, eye and camera: the character capsule with its controller on the controller's
// "Player", the look-ray hub and the hold point on its eye, the main camera that follows the eye, and
// the scene's player start, pause and focus hand-over.
#include "engine/audio/audio.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game/core/camera_manager.h"
#include "game/core/focus_controller.h"
#include "game/core/game_controll.h"
#include "game/stocking/inventory.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {
constexpr float kStandingHeight = 1.8f;
constexpr float kEyeAboveMiddle = 0.7f;              ///< eye 1.6 m above the feet
constexpr engine::Vec3 kHoldPoint{0, -0.55f, 1.1f};  // a box hangs from its bottom face
}  // namespace

game::ObjectDetection& buildPlayerRig(Shop& shop) {
    engine::World& w = shop.world;
    engine::Object* body = shop.gm.Player.get();
    engine::Object* eye = shop.gm.PlayerCamera.get();
    if (!body || !eye) {
        w.log().error("the shop has no Player with a PlayerCamera; the stocking player is built on its own");
        body = &w.create("Player");
        body->setTag("Player");
        eye = &body->createChild("PlayerCamera");
    }
    // The body's origin is the middle of the standing capsule, so the capsule's centre can drop by half
    // of what crouching takes off and the feet stay on the floor.
    engine::Vec3 feet = body->position();
    body->setPosition(feet + engine::Vec3{0, kStandingHeight / 2, 0});
    body->setLayer(layers::IgnoreRaycast);
    eye->setLocalPosition({0, kEyeAboveMiddle, 0});

    auto& capsule = body->add<engine::CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = kStandingHeight;
    capsule.center = engine::Vec3::zero();
    // Customers on the navigation mesh steer around the player's body.
    body->add<engine::NavObstacle>().setRadius(capsule.radius);
    body->add<engine::AudioSource>();

    auto& player = body->add<game::PlayerController>();
    player.cameraTransform = *eye;
    player.walkSpeed = 4;
    player.crouchSpeed = 2;
    player.moveSpeed = player.walkSpeed;
    player.normalHeight = kStandingHeight;
    player.crouchHeight = 1.0f;
    player.cameraNormalOffset = kEyeAboveMiddle;
    player.cameraCrouchOffset = 0.1f;
    player.obstacleLayers = layers::bit(layers::Default);
    player.clampXaxis = {-90, 90};
    player.legsFixTime = 1.5f;
    for (int i = 0; i < 4; ++i) player.footSteps.push_back({"footstep" + std::to_string(i), 0.3f});
    player.legBreakSound = {"legbreak", 0.6f};
    player.stepLength = 0.7f;  // a footstep every 0.7 m walked on the floor

    // The hand inventory holds one item of the item database: the garbage (5) and the footprint
    // cleaner (6), whose world objects the cleaning content brings.
    auto& hand = eye->createChild("Hand");
    hand.setLocalPosition({0.35f, -0.35f, 0.6f});
    auto& database = body->add<game::ItemsDatabase>();
    database.Items = {{"Garbage", 5, {}, 0}, {"FootPrintCleaner", 6, {}, 0}};
    auto& inventory = body->add<game::Inventory>();
    inventory.database = database;
    inventory.handsPos.emplace_back(hand);
    inventory.itemCameraLayerID = layers::IgnoreRaycast;
    inventory.itemLayerID = layers::Items;

    auto& controller = w.spawn<game::GameControll>("GameControll");
    controller.inventory = engine::Handle<engine::Component>(&inventory);
    controller.player = player;
    player.gameControll = controller;
    auto& spawn = shop.site.createChild("PlayerSpawnPoint");
    spawn.setPosition(body->position());
    spawn.setRotation(body->rotation());
    controller.playerSpawnPoint = spawn;

    auto& od = eye->add<game::ObjectDetection>();
    od.maxDistance = 8;
    od.itempicklayer = layers::bit(layers::Default) | layers::bit(layers::Items);
    od.Binlayer = layers::bit(layers::Default) | layers::bit(layers::Bin);
    od.ShopName_Layer = layers::bit(layers::Default) | layers::bit(layers::ShopName);
    auto& hold = eye->createChild("HoldPoint");
    hold.setLocalPosition(kHoldPoint);
    od.boxmove = hold;
    auto& standHold = eye->createChild("StandInHand");
    standHold.setLocalPosition({0, -0.6f, 1.6f});
    od.standmove = standHold;
    shop.lm.OD = engine::Handle<engine::Component>(&od);

    auto& camera = w.create("Main Camera");
    camera.setPosition(eye->position());
    camera.add<engine::Camera>().isMain = true;
    camera.add<game::CameraManager>().PlayerPosition = *eye;

    auto& focus = w.spawn<game::FocusController>("FocusController");
    focus.Fp = player;
    focus.OD = engine::Handle<engine::Component>(&od);
    return od;
}

}  // namespace scenes::pet_shop
