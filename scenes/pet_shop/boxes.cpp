// What deliveries bring: for every catalog product its shipment box (a crate of units or a stand kit)
// and the unit placed on a rack, the box keeper that restores saved boxes, and the bin.
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "game/stocking/bin_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/food_crate.h"
#include "game/stocking/save_manager.h"
#include "game/stocking/wooden_box.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

constexpr engine::Vec3 kCrateSize{0.55f, 0.4f, 0.55f};
constexpr engine::Vec3 kKitSize{1.0f, 0.3f, 0.8f};
constexpr engine::Vec3 kBinPosition{6.5f, 0.5f, 6};

game::ItemCategory categoryNamed(const std::string& name, engine::Log& log) {
    for (int i = 0; i <= static_cast<int>(game::ItemCategory::FoodRackPlacer); ++i) {
        auto c = static_cast<game::ItemCategory>(i);
        if (game::itemCategoryName(c) == name) return c;
    }
    log.error("catalog.json names an unknown crate category '" + name + "'");
    return game::ItemCategory::Food;
}

engine::Shape& addShape(engine::Object& o, engine::Vec3 size, engine::Color colour,
                        engine::ShapeKind kind = engine::ShapeKind::Box) {
    auto& s = o.add<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = colour;
    return s;
}

/// The model of a unit stands on its origin, so a unit put on a slot stands on the slot's board.
void unitModel(engine::Object& unit, const Product& p) {
    auto& model = unit.createChild("Model");
    bool food = p.kind == "Food";
    engine::Vec3 size = food ? engine::Vec3{0.22f, 0.3f, 0.12f} : engine::Vec3{0.3f, 0.28f, 0.3f};
    model.setLocalPosition({0, size.y / 2 + 0.01f, 0});
    model.setLocalEulerAngles({0, 180, 0});  // the full look's models face the front of the rack
    addShape(model, size, p.colour, food ? engine::ShapeKind::Box : engine::ShapeKind::Capsule);
    // Units live indoors, in the ceiling's shadow, where a shadow of their own would not show.
    dress(model, food ? "FoodBag" : p.kind == "Kit" ? "KitBox" : p.name).castShadows = false;
}

void addUnit(engine::Object& unit, const Product& p) {
    auto& ids = unit.add<game::ItemIDs>();
    ids.Name = p.name;
    ids.Category = p.kind == "Food" ? game::ItemIDs::ItemCategory::Food : game::ItemIDs::ItemCategory::Animal;
    if (p.rack == "Fish" || p.rack == "Reptile") {
        auto& anim = unit.add<engine::Animator>();
        anim.addState("Idle", 1, true);
        anim.addState("walk", 1, true);
    }
    unitModel(unit, p);
}

engine::Template placedTemplate(const Product& p) {
    return engine::Template(p.name, [p](engine::Object& root) { addUnit(root, p); });
}

/// What every box shares: tag, layer, body, record, label and its two label texts. The box's origin
/// is the middle of its bottom face, so a box put on a spot stands on it.
void boxBody(engine::Object& root, const Product& p, int itemtype, engine::Vec3 size,
             game::ItemCategory category) {
    root.setTag("item");
    root.setLayer(layers::Items);
    auto& collider = root.add<engine::BoxCollider>();
    collider.size = size;
    collider.center = {0, size.y / 2, 0};
    root.add<engine::RigidBody>().mass = 2;
    auto& outline = root.add<engine::Outline>();
    outline.setEnabled(false);
    auto& anim = root.add<engine::Animator>();
    for (const char* s : {"Idle", "Play", "Close", "lol"}) anim.addState(s, 0.5f);
    auto& box = root.add<game::BoxDescription>();
    box.BoxType = p.box;
    box.itemtype = itemtype;
    auto& label = root.add<game::WoodenBox>();
    label.itemName = p.name;
    label.quantity = p.unitsPerCrate;
    label.priceOfItem = static_cast<int>(p.price);
    label.itemImag = itemtype;
    label.category = category;
    // The label's texts are the box's first two children; with the product's picture they are printed
    // on the box's front (centimetres, as the client draws widgets in the world).
    float face = -size.z / 2 - 0.004f, side = size.y * 60;
    auto printed = [&](const char* child, engine::Vec3 at, engine::Vec2 cm) -> engine::Object& {
        auto& o = root.createChild(child);
        o.setLocalPosition(at);
        o.add<engine::UiRect>().size = cm;
        return o;
    };
    auto& name =
        printed("Name", {side / 200, size.y * 0.62f, face}, {size.x * 100 - side - 8, 9}).add<engine::Text>();
    name.text = p.name;
    name.fontSize = 7;
    name.color = engine::Color::black();
    auto& quantity = printed("Quantity", {side / 200, size.y * 0.3f, face}, {size.x * 100 - side - 8, 6})
                         .add<engine::Text>();
    quantity.text = "Quantity: " + std::to_string(p.unitsPerCrate);
    quantity.fontSize = 4.5f;
    quantity.color = engine::Color::black();
    auto& picture = printed("Picture", {-size.x / 2 + side / 200 + 0.03f, size.y / 2, face}, {side, side});
    picture.add<engine::Image>().picture = p.picture;
    auto& shell = root.createChild("Body");
    shell.setLocalPosition({0, size.y / 2, 0});
    addShape(shell, size, look::kCardboard);
    dress(shell, "", "cardboard");
    // The sticker on top shows the product's colour (a printed label with its picture in the full look).
    auto& sticker = root.createChild("Sticker");
    sticker.setLocalPosition({0, size.y + 0.005f, 0});
    addShape(sticker, {size.x * 0.6f, 0.01f, size.z * 0.4f}, p.colour);
    dress(sticker, "BoxLabel");
}

engine::Template deliveryTemplate(const Product& p, int itemtype, engine::Log& log) {
    game::ItemCategory category = categoryNamed(p.crate, log);
    return engine::Template(p.name, [p, itemtype, category](engine::Object& root) {
        if (p.box == "Furniture") {
            boxBody(root, p, itemtype, kKitSize, category);
            return;
        }
        boxBody(root, p, itemtype, kCrateSize, category);
        root.add<game::FoodCrate>().food = p.kind == "Food" ? "Food" : p.rack;
        for (int i = 0; i < p.unitsPerCrate; ++i) {
            auto& unit = root.createChild("Unit" + std::to_string(i));
            unit.setLocalPosition(
                {(static_cast<float>(i % 4) - 1.5f) * 0.12f, -0.15f, (i < 4 ? -0.1f : 0.1f)});
            addUnit(unit, p);
        }
    });
}

void buildBin(Shop& shop) {
    auto& bin = shop.site.createChild("Bin");
    bin.setTag("bin");
    bin.setLayer(layers::Bin);
    bin.setPosition(kBinPosition);
    addShape(bin, {0.7f, 1, 0.7f}, look::kBin, engine::ShapeKind::Cylinder);
    dress(bin, "", "metal");
    bin.add<engine::BoxCollider>().size = {0.7f, 1, 0.7f};
    auto& outline = bin.add<engine::Outline>();
    outline.setEnabled(false);
    auto& lid = bin.add<engine::Animator>();
    for (const char* s : {"Idle", "Open", "Close"}) lid.addState(s, 0.4f);
    auto& manager = bin.add<game::BinManager>();
    auto& drop = bin.createChild("DropPoint");
    drop.setLocalPosition({0, 0.6f, 0});
    manager.bin_place_Position = drop;
}

}  // namespace

void buildBoxes(Shop& shop, const std::vector<Product>& products) {
    auto& keeper = shop.world.spawn<game::SaveManager>("SaveManager");
    engine::Log& log = shop.world.log();
    for (size_t i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        engine::Template box = deliveryTemplate(p, static_cast<int>(i), log);
        keeper.furnitureboxesPrefab.push_back(box);
        bool found = false;
        for (auto& record : shop.gm.AllItemData) {
            if (record.delivery_Prefab.name() != p.name) continue;
            record.delivery_Prefab = box;
            record.itemPrefab = placedTemplate(p);
            found = true;
            break;
        }
        if (!found) log.error("the catalog has no record named '" + p.name + "' to give a box");
    }
    buildBin(shop);
}

}  // namespace scenes::pet_shop
