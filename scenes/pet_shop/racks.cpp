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

/// The full look's surface of a rack kind's boards and frame.
std::string surfaceOf(const RackKind& kind) {
    if (kind.tag == "Food") return "wood";
    if (kind.tag == "Dog" || kind.tag == "Bird") return "metal";
    return "";  // glass
}

constexpr engine::Color kWater{0.3f, 0.58f, 0.9f, 0.35f};
constexpr engine::Color kGlass{0.8f, 0.95f, 0.85f, 0.2f};
constexpr engine::Color kBars{0.42f, 0.43f, 0.46f, 1};

/// Cabinet sides, top and plinth, and what the kind holds (bars, water, sand), as a sibling of the
/// rack: the rack's own hierarchy is its slots and three fittings.
void dressRack(engine::Object& parent, const engine::Object& rack, const RackPlace& place,
               const RackKind& kind, float width) {
    auto& dressing = parent.createChild(place.name + "Dressing");
    std::string surface = surfaceOf(kind);
    engine::Color solid{kind.colour.r, kind.colour.g, kind.colour.b, 1};
    if (surface.empty())
        solid =
            kind.tag == "Fish" ? engine::Color{0.2f, 0.25f, 0.32f, 1} : engine::Color{0.25f, 0.3f, 0.22f, 1};
    auto add = [&](std::string name, engine::Vec3 local, engine::Vec3 size, engine::Color colour,
                   std::string skin, engine::ShapeKind shape = engine::ShapeKind::Box) {
        auto& o = dressing.createChild(std::move(name));
        o.setPosition(rack.transformPoint(local));
        o.setRotation(rack.rotation());
        auto& s = o.add<engine::Shape>();
        s.kind = shape;
        s.size = size;
        s.color = colour;
        // Racks stand indoors, under the ceiling's shadow: their trim has no sun to cast in.
        dress(o, "", std::move(skin)).castShadows = false;
    };
    float h = kRackHeight / 2, d = kRackDepth;
    for (float side : {-1.f, 1.f})
        add("Side", {side * (width / 2 + 0.02f), 0, 0}, {0.04f, kRackHeight, d}, solid, surface);
    add("Top", {0, h + 0.02f, 0}, {width + 0.08f, 0.04f, d}, solid, surface);
    add("Plinth", {0, -h + (kFirstRow - 0.05f) / 2, -d / 2 + 0.03f}, {width, kFirstRow - 0.05f, 0.04f}, solid,
        surface);
    for (int r = 0; r < place.rows; ++r) {
        float floor = kFirstRow + static_cast<float>(r) * kRowSpacing - h;
        float middle = floor + kRowSpacing / 2 - 0.02f;
        if (kind.tag == "Fish") {
            add("Gravel", {0, floor + 0.03f, 0}, {width - 0.04f, 0.04f, d - 0.1f}, {0.85f, 0.7f, 0.5f, 1},
                "sand");
            add("Water", {0, middle, -0.02f}, {width - 0.04f, kRowSpacing - 0.08f, d - 0.12f}, kWater, "");
        } else if (kind.tag == "Reptile") {
            add("Sand", {0, floor + 0.025f, 0}, {width - 0.04f, 0.03f, d - 0.1f}, {0.95f, 0.82f, 0.55f, 1},
                "sand");
            add("Glass", {0, middle, -d / 2 + 0.02f}, {width - 0.04f, kRowSpacing - 0.06f, 0.02f}, kGlass,
                "");
        } else if (kind.tag == "Dog" || kind.tag == "Bird") {
            int bars = place.columns * (kind.tag == "Bird" ? 6 : 4);
            for (int b = 0; b <= bars; ++b) {
                float x =
                    -width / 2 + 0.05f + (width - 0.1f) * static_cast<float>(b) / static_cast<float>(bars);
                add("Bar", {x, middle, -d / 2 + 0.03f}, {0.012f, kRowSpacing - 0.04f, 0.012f}, kBars, "",
                    engine::ShapeKind::Cylinder);
            }
        }
    }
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
            addShape(slot, {0.45f, 0.02f, 0.45f}, kind.colour);    // the board the unit stands on
            dress(slot, "", surfaceOf(kind)).castShadows = false;  // indoors: no sun to cast in
        }
    }

    // The three trailing parts: the frame (with the door, where there is one) and the price tag.
    auto& frame = rack.createChild("Frame");
    frame.setLocalPosition({0, 0, kRackDepth / 2 - 0.04f});
    addShape(frame, {width, kRackHeight, 0.08f}, kind.colour);
    dress(frame, "", surfaceOf(kind)).castShadows = false;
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
    dressRack(parent, rack, place, kind, width);
    return stock;
}

void buildRacks(Shop& shop) {
    auto& racks = shop.site.createChild("Racks");
    for (const RackPlace& place : kRacks) buildRack(racks, place);
}

}  // namespace scenes::pet_shop
