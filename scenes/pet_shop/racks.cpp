// The racks along the walls: one of every rack tag, each with its slots, its three trailing parts
// (frame, price tag, price text), a door where the kind has one, and a purchase point in front.
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "game/core/item_prices.h"
#include "game/stocking/items_available.h"
#include "game/stocking/scene_helpers.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

const RackKind kKinds[] = {
    {"Dog", look::kCage, false},       {"Bird", {0.7f, 0.7f, 0.72f, 1}, true},
    {"Fish", look::kAquarium, false},  {"Reptile", look::kTerrarium, true},
    {"Food", look::kFoodShelf, false},
};

// Cages, bird cages and aquariums along the back wall; food shelves and terrariums on the left wall.
const RackPlace kRacks[] = {
    {"DogCages", "Dog", {-5, 0, 11.6f}, 0, 2, 3},
    {"BirdCages", "Bird", {0, 0, 11.6f}, 0, 2, 3},
    {"Aquariums", "Fish", {5, 0, 11.6f}, 0, 2, 3},
    {"FoodShelves", "Food", {-7.6f, 0, 8.5f}, -90, 2, 5},
    {"Terrariums", "Reptile", {-7.6f, 0, 4.5f}, -90, 2, 2},
};

constexpr float kRackHeight = 1.8f;
constexpr float kRackDepth = 0.6f;
constexpr float kSlotSpacing = 0.5f;
constexpr float kFirstRow = 0.85f;  ///< height of the lower row of slots above the floor
constexpr float kRowSpacing = 0.5f;

engine::Shape& addShape(engine::Object& o, engine::Vec3 size, engine::Color colour) {
    auto& s = o.add<engine::Shape>();
    s.size = size;
    s.color = colour;
    return s;
}

}  // namespace

const RackKind& rackKind(const std::string& tag) {
    for (const RackKind& k : kKinds)
        if (k.tag == tag) return k;
    return kKinds[0];
}

game::ItemsAvailable& buildRack(engine::Object& parent, const RackPlace& place) {
    const RackKind& kind = rackKind(place.tag);
    float width = static_cast<float>(place.columns) * kSlotSpacing + 0.3f;
    engine::Vec3 body{width, kRackHeight, kRackDepth};

    // The rack object is the zone the look rays find: its own mesh is the preview of a hand-over.
    auto& rack = parent.createChild(place.name);
    rack.setTag(place.tag);
    rack.setLayer(layers::Default);
    rack.setPosition(place.position + engine::Vec3{0, kRackHeight / 2, 0});
    rack.setEulerAngles({0, place.yaw, 0});
    rack.add<engine::BoxCollider>().size = body;
    addShape(rack, body, look::kPreview).setEnabled(false);
    auto& outline = rack.add<engine::Outline>();
    outline.setEnabled(false);
    rack.add<game::Coloring>().Hl = outline;

    auto& stock = rack.add<game::ItemsAvailable>();
    stock.Tag = place.tag;
    stock.open = !kind.door;
    stock.check = kind.door;
    auto& label = rack.add<game::PriceSetter>();
    label.Type = place.tag == "Food" ? "Food" : place.tag;

    for (int r = 0; r < place.rows; ++r) {
        for (int c = 0; c < place.columns; ++c) {
            auto& slot = rack.createChild("Slot" + std::to_string(r * place.columns + c));
            float x = (static_cast<float>(c) - static_cast<float>(place.columns - 1) / 2) * kSlotSpacing;
            float y = kFirstRow + static_cast<float>(r) * kRowSpacing - kRackHeight / 2;
            slot.setLocalPosition({x, y, -0.05f});
            addShape(slot, {0.45f, 0.02f, 0.45f}, kind.colour);  // the board the unit stands on
        }
    }

    // The three trailing parts: the frame (with the door, where there is one) and the price tag.
    auto& frame = rack.createChild("Frame");
    frame.setLocalPosition({0, 0, kRackDepth / 2 - 0.04f});
    addShape(frame, {width, kRackHeight, 0.08f}, kind.colour);
    if (kind.door) {
        auto& door = frame.add<engine::Animator>();
        door.addState("close", 0.5f);
        door.addState("open", 0.5f);
        auto& doorOutline = frame.add<engine::Outline>();
        doorOutline.outlineColor = engine::Color::yellow();
        doorOutline.setEnabled(false);
        stock.doorAnim = door;
    }
    auto& tag = rack.createChild("PriceTag");
    tag.setLocalPosition({0, -kRackHeight / 2 + 0.3f, -kRackDepth / 2 - 0.02f});
    addShape(tag, {0.45f, 0.16f, 0.02f}, look::kLabel);
    auto& priceText = tag.createChild("PriceText");
    priceText.setLocalPosition({0, 0, -0.012f});  // on the tag's face, in centimetres
    priceText.add<engine::UiRect>().size = {43, 14};
    auto& text = priceText.add<engine::Text>();
    text.fontSize = 10;
    text.text = "$0";
    text.color = engine::Color::black();
    label.setprice_txt = text;

    // Customers stand a metre in front of the rack (a sibling, so it is not taken for a slot).
    auto& purchase = parent.createChild(place.name + "Purchase");
    purchase.setPosition(rack.transformPoint({0, -kRackHeight / 2, -1}));
    stock.purchasePos = purchase;
    return stock;
}

void buildRacks(Shop& shop) {
    auto& racks = shop.site.createChild("Racks");
    for (const RackPlace& place : kRacks) buildRack(racks, place);
}

}  // namespace scenes::pet_shop
