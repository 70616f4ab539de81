// The building's front: door, open and closed signs, the shop sign with its name and logo, the sale
// board, delivery spots, the first mess, and the effects that play in the shop.
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/ordering/purchasing_trigger.h"
#include "game/stocking/event_relays.h"
#include "game/stocking/interact_door.h"
#include "game/stocking/object_detection.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

namespace {
engine::Object& at(engine::Object& parent, std::string name, engine::Vec3 position, bool shown = true) {
    auto& o = parent.createChild(std::move(name));
    o.setPosition(position);
    o.setActive(shown);
    return o;
}
// The door's two sides, a volume each: standing in one, the player pushes the door away from them.
// From the street it swings into the shop (side B, as the shop opens it); from inside, out to the
// street (side A). The relay on each side tells the door button where the player stands.
void buildDoorSides(engine::Object& frame, game::Door& door) {
    struct Side {
        const char* name;
        float z;
        int side;
    };
    for (const Side s : {Side{"StreetSide", -0.6f, 1}, Side{"ShopSide", 0.6f, 0}}) {
        auto& o = frame.createChild(s.name);
        o.setLocalPosition({0, 1, s.z});
        o.setLayer(game::ObjectDetection::kIgnoreRaycastLayer);
        auto& volume = o.add<engine::BoxCollider>();
        volume.size = {2.4f, 2, 1};  // the spawn point, 1.5 m in, stays clear of it
        volume.isTrigger = true;
        o.add<engine::RigidBody>().isKinematic = true;
        auto& sider = o.add<game::DoorSiders>();
        sider.genDoor = door;
        sider.doorSideID = s.side;
        o.add<game::ColliderTriggerEvents>();
    }
}

// The leaves turn on their own upright axis, mirrored, out to the street (side A) or into the shop
// (side B: the side the shop opens towards).
void buildShopDoor(engine::Object& frame, const std::vector<engine::Handle<engine::Object>>& leaves) {
    constexpr float kSwing = 90;
    constexpr float kSeconds = 0.8f;
    auto swing = [&](float degrees) {
        std::vector<engine::Vec3> angles;
        for (size_t i = 0; i < leaves.size(); ++i) angles.push_back({0, i % 2 == 0 ? degrees : -degrees, 0});
        return angles;
    };
    auto& anim = frame.add<game::DoorAnimation>();
    anim.leaves = leaves;
    anim.clips = {
        {"OpenA", swing(-kSwing), kSeconds, engine::Ease::OutQuad, 0},
        {"OpenB", swing(kSwing), kSeconds, engine::Ease::OutQuad, 0},
        {"CloseA", swing(0), kSeconds, engine::Ease::InOutSine, 0},
        {"CloseB", swing(0), kSeconds, engine::Ease::InOutSine, 0},
        {"TryOpen", {}, 0.4f, engine::Ease::Linear, 3},
    };
    frame.add<engine::AudioSource>();
    auto& d = frame.add<game::Door>();
    d.animationDoor = anim;
    d.openNameA = "OpenA";
    d.openNameB = "OpenB";
    d.closeNameA = "CloseA";
    d.closeNameB = "CloseB";
    d.tryOpenName = "TryOpen";
    d.openSound = {"door_open", 0.8f};
    d.closeSound = {"door_close", 0.8f};
    d.tryOpenSound = {"door_locked", 0.4f};
    d.unlockSound = {"door_unlock", 0.4f};
    buildDoorSides(frame, d);
}

// The building is for sale at a spot on the street in front of it, by its price board, paid from the
// wallet.
constexpr int kShopPrice = 100;

void buildPurchasePoint(engine::Object& site) {
    auto& point = at(site, "PurchasePoint", {3.5f, 1, -2.8f});
    point.setLayer(game::ObjectDetection::kIgnoreRaycastLayer);
    auto& volume = point.add<engine::BoxCollider>();
    volume.size = {2, 2, 1.6f};
    volume.isTrigger = true;
    point.add<engine::RigidBody>().isKinematic = true;
    auto& trigger = point.add<game::PurchasingTrigger>();
    trigger.textToDisplay = "Buy this pet shop for " + std::to_string(kShopPrice) + " coins?";
    trigger.PriceOfObject = kShopPrice;
    trigger.purchaseKey = "PetShopPurchased";
}

}  // namespace

void buildShopFront(Shop& shop) {
    data::Json table = data::table("shop.json", shop.world.log());
    game::GameManager& gm = shop.gm;
    engine::Object& site = shop.site;

    // The door frame carries the door component (opened and closed with the shop's signs); its leaves
    // are tagged "Interact" once the shop is bought.
    data::Json door = table.value("door", data::Json::object());
    auto& frame = at(site, "ShopDoor", data::vec3(door.value("position", data::Json::array())));
    int leaf = 0;
    for (const auto& p : door.value("leaves", data::Json::array())) {
        auto& l = at(frame, "DoorLeaf" + std::to_string(++leaf), data::vec3(p));
        gm.PetShopDoor.push_back(l);
    }
    buildShopDoor(frame, gm.PetShopDoor);
    gm.OpenPlate.push_back(at(site, "OpenSign", {1.2f, 2.2f, -0.05f}, false));
    gm.ClosePlate.push_back(at(site, "ClosedSign", {1.2f, 2.2f, -0.05f}));

    // The shop sign above the door shows the name and logo chosen in the set-up, on the board's
    // street side (sizes in centimetres, as the client draws widgets in the world).
    auto& sign =
        at(site, "ShopSign",
           data::vec3(table.value("sign", data::Json::object()).value("position", data::Json::array())));
    auto& logo = sign.createChild("Logo");
    logo.setLocalPosition({-1.35f, 0, -0.06f});
    logo.add<engine::UiRect>().size = {64, 64};
    auto& logoImage = logo.add<engine::Image>();
    logo.createChild("Placeholder");
    auto& nameObject = sign.createChild("Name");
    nameObject.setLocalPosition({0.35f, 0, -0.06f});
    nameObject.add<engine::UiRect>().size = {260, 60};
    auto& name = nameObject.add<engine::Text>();
    name.text = "Factory Outlet";
    name.fontSize = 40;
    shop.setup.SR = logoImage;
    shop.setup.TM = name;

    auto& board = at(
        site, "PriceBoard",
        data::vec3(table.value("priceBoard", data::Json::object()).value("position", data::Json::array())));
    board.add<engine::Text>().text = "For sale: " + std::to_string(kShopPrice) + " coins";
    gm.PriceBoard = board;
    buildPurchasePoint(site);

    auto& spots = site.createChild("DeliverySpots");
    int n = 0;
    for (const auto& p : table.value("deliverySpots", data::Json::array()))
        shop.lm.DeliverySpawnPosition.push_back(at(spots, "Spot" + std::to_string(++n), data::vec3(p)));

    // Paper left on the floor at the opening; cleaning hides its parent.
    auto& paper = site.createChild("PaperToClean");
    for (engine::Vec3 p :
         {engine::Vec3{-2, 0.01f, 3}, engine::Vec3{1.5f, 0.01f, 5}, engine::Vec3{3, 0.01f, 2}})
        gm.PaperToClean.push_back(at(paper, "Paper", p));
    gm.GarbagePlaner = at(site, "GarbagePlaner", {0, 0, 6});
    gm.messageTrigger = at(site, "MessageTrigger", {0, 0, 2}, false);

    // Effects play each time their object is shown.
    auto& effects = site.createChild("Effects");
    auto effect = [&effects](std::string name, engine::Vec3 position) {
        auto& e = at(effects, std::move(name), position).add<engine::ParticleEffect>();
        e.object().setActive(false);
        return engine::Handle<engine::ParticleEffect>(e);
    };
    gm.poof = effect("Poof", {0, 0.2f, 0});
    gm.CashIn = effect("CashIn", {0, 1.2f, 1});
    gm.CashOut = effect("CashOut", {0, 1.2f, 1});
}

}  // namespace scenes::pet_shop
