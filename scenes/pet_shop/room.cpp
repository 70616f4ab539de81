// The room the stocking happens in: the floor of the shop and of the sidewalk and street in front,
// the walls with the door opening, the door leaves, the counter with the shop computer (opened with the
// HUD's Use button while looked at), and the shop name board the look ray finds.
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/appearance.h"
#include "engine/render/shape.h"
#include "game/core/level_manager.h"
#include "game/stocking/items_available.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

struct Block {
    const char* name;
    engine::Vec3 position;
    engine::Vec3 size;
    engine::Color colour;
    const char* surface = "";  ///< the full look's texture
};

// The shop spans x -8..8 and z 0..12 and is 3.2 m high; the front faces -z, the door opening is
// x -1..1 and 2.2 m high.
constexpr Block kRoom[] = {
    {"Floor", {0, -0.05f, 6}, {16, 0.1f, 12}, look::kFloor, "wood"},
    {"Sidewalk", {0, -0.05f, -3}, {60, 0.1f, 6}, look::kSidewalk, "paving"},
    {"Street", {0, -0.05f, -9}, {60, 0.1f, 6}, look::kStreet, "asphalt"},
    {"BackWall", {0, 1.6f, 12.1f}, {16.4f, 3.2f, 0.2f}, look::kWall, "plaster"},
    {"LeftWall", {-8.1f, 1.6f, 6}, {0.2f, 3.2f, 12}, look::kWall, "plaster"},
    {"RightWall", {8.1f, 1.6f, 6}, {0.2f, 3.2f, 12}, look::kWall, "plaster"},
    {"FrontWallLeft", {-4.6f, 1.6f, -0.1f}, {7.2f, 3.2f, 0.2f}, look::kWall, "plaster"},
    {"FrontWallRight", {4.6f, 1.6f, -0.1f}, {7.2f, 3.2f, 0.2f}, look::kWall, "plaster"},
    {"AboveDoor", {0, 2.7f, -0.1f}, {2, 1, 0.2f}, look::kWall, "plaster"},
    {"Counter", {4, 0.5f, 2.5f}, {3, 1, 0.8f}, look::kCounter, "wood"},
    {"ShopComputer", {5, 1.25f, 2.5f}, {0.5f, 0.5f, 0.3f}, {0.15f, 0.15f, 0.18f, 1}},
};

constexpr float kComputerReach = 7;
constexpr engine::Color kDoorGlass{0.75f, 0.88f, 0.95f, 0.5f};
constexpr engine::Color kSignBoard{0.2f, 0.35f, 0.6f, 1};

/// The HUD's "Use" button opens the order screen while the player looks at the shop computer within
/// reach, once the set-up tasks are done (the set-up's FinishTask switches the detection on).
void wireComputer(Shop& shop, engine::Object& computer) {
    engine::Object* use = shop.gm.PlayerInterActBtn.get();
    auto* button = use ? use->get<engine::Button>() : nullptr;
    if (!button || !shop.gm.PlayerCamera) {
        shop.world.log().error("the shop has no Use button or no player eye to open the shop computer with");
        return;
    }
    auto detecting = std::make_shared<bool>(false);
    shop.setup.FinishTask.addListener([detecting] { *detecting = true; });
    engine::World* world = &shop.world;
    engine::Handle<engine::Object> eye(*shop.gm.PlayerCamera), pc(computer);
    engine::Handle<game::GameManager> controller(shop.gm);
    button->onClick.addListener([world, detecting, eye, pc, controller] {
        if (!*detecting || !eye || !pc || !controller) return;
        auto hit = world->service<engine::PhysicsWorld>().raycast(
            eye->position(), eye->forward(), kComputerReach, game::ObjectDetection::kDefaultRaycastLayers);
        if (!hit || hit->object != pc.get()) return;
        controller->openCloseComputer(true);
        // Opening the computer view is the tutorial's first step.
        if (auto* ledger = game::LevelManager::Instance.get()) ledger->TaskDone(0);
    });
}

}  // namespace

engine::Appearance& dress(engine::Object& o, std::string model, std::string surface) {
    auto& a = o.add<engine::Appearance>();
    a.model = std::move(model);
    a.surface = std::move(surface);
    return a;
}

engine::Object& solidBlock(engine::Object& parent, std::string name, engine::Vec3 position, engine::Vec3 size,
                           engine::Color colour) {
    auto& o = parent.createChild(std::move(name));
    o.setPosition(position);
    auto& shape = o.add<engine::Shape>();
    shape.size = size;
    shape.color = colour;
    o.add<engine::BoxCollider>().size = size;
    return o;
}

void buildRoom(Shop& shop) {
    auto& room = shop.site.createChild("Room");
    for (const Block& b : kRoom) {
        engine::Object& block = solidBlock(room, b.name, b.position, b.size, b.colour);
        if (*b.surface) dress(block, "", b.surface);
    }
    if (engine::Object* computer = room.find("ShopComputer")) {
        dress(*computer, "Computer");
        wireComputer(shop, *computer);
    }
    buildCeiling(room);
    buildFacades(shop);

    // The door leaves swing; they are drawn but do not block the way in.
    for (const auto& leaf : shop.gm.PetShopDoor) {
        if (!leaf) continue;
        auto& shape = leaf->add<engine::Shape>();
        shape.size = {1, 2.2f, 0.05f};
        shape.color = kDoorGlass;
    }

    // The name board above the door is what the shop-name ray looks for.
    if (engine::Object* sign = shop.site.find("ShopSign")) {
        sign->setTag("shopname");
        sign->setLayer(layers::ShopName);
        auto& shape = sign->add<engine::Shape>();
        shape.size = {3.6f, 0.8f, 0.1f};
        shape.color = kSignBoard;
        sign->add<engine::BoxCollider>().size = shape.size;
    } else {
        shop.world.log().error("the shop has no ShopSign for the shop-name ray");
    }
}

void addStockingContent(Shop& shop) {
    std::vector<Product> products = loadCatalog(shop.world.log());
    buildRoom(shop);
    buildSuppliesBoard(shop);
    shop.world.spawn<game::AvailableSpace>("AvailableSpace");  // before the racks, which register with it
    buildRacks(shop);
    buildBoxes(shop, products);
    game::ObjectDetection& od = buildPlayerRig(shop);
    buildActionButtons(shop, od);
    buildStands(shop, od, products);
}

}  // namespace scenes::pet_shop
