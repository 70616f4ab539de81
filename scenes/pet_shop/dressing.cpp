// What makes the building read as a shop on a street: the ceiling with its lamps, the brick front
// with a parapet behind the sign, the neighbouring houses and the row across the street. Only the
// houses beside the shop block the way (the player could walk into them from the sidewalk).
#include <algorithm>

#include "engine/render/shape.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/shapes.h"

namespace scenes::pet_shop {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kRoomHeight = 3.2f;
constexpr Color kCeiling{0.97f, 0.97f, 0.95f, 1};
constexpr Color kBrick{0.85f, 0.55f, 0.45f, 1};
constexpr Color kWindow{0.22f, 0.32f, 0.42f, 1};
constexpr Color kFrame{0.95f, 0.95f, 0.92f, 1};

engine::Object& piece(engine::Object& parent, std::string name, Vec3 position, Vec3 size, Color colour,
                      std::string surface = {}, engine::ShapeKind kind = engine::ShapeKind::Box) {
    auto& o = shapeChild(parent, std::move(name), kind, {}, size, colour);
    o.setPosition(position);
    if (!surface.empty()) dress(o, "", std::move(surface));
    return o;
}

/// Flat trim on a wall: drawn, but casting no shadow.
engine::Object& trim(engine::Object& parent, std::string name, Vec3 position, Vec3 size, Color colour,
                     std::string surface = {}) {
    engine::Object& o = piece(parent, std::move(name), position, size, colour, std::move(surface));
    auto* look = o.get<engine::Appearance>();
    (look ? *look : dress(o, "")).castShadows = false;
    return o;
}

/// A window on a front facing -z (or +z with `facing` 1): glass in a white frame, with a sill.
void window(engine::Object& parent, Vec3 centre, Vec3 size, float facing = -1) {
    trim(parent, "Frame", centre, {size.x + 0.12f, size.y + 0.12f, 0.04f}, kFrame);
    trim(parent, "Glass", centre + Vec3{0, 0, facing * 0.025f}, {size.x, size.y, 0.02f}, kWindow);
    trim(parent, "Sill", centre + Vec3{0, -size.y / 2 - 0.08f, facing * 0.06f}, {size.x + 0.2f, 0.05f, 0.14f},
         kFrame);
}

struct House {
    float left, right;  ///< x of its sides
    float height;
    Color colour;
    const char* surface;
};

/// A house whose front is the plane z = `front`, reaching back `depth` metres away from the street.
void house(engine::Object& parent, const House& h, float front, float depth, bool solid) {
    float width = h.right - h.left, x = (h.left + h.right) / 2;
    float away = front < 0 ? -1.f : 1.f;  // the side of the front the house lies on
    Vec3 centre{x, h.height / 2, front + away * depth / 2};
    Vec3 size{width, h.height, depth};
    engine::Object& body = solid ? solidBlock(parent, "House", centre, size, h.colour)
                                 : piece(parent, "House", centre, size, h.colour, h.surface);
    if (solid) dress(body, "", h.surface);
    float facing = -away;
    float face = front + facing * 0.02f;
    // A shop window and door on the ground floor, rows of windows above.
    window(parent, {x - width * 0.18f, 1.5f, face}, {width * 0.4f, 1.6f, 0}, facing);
    trim(parent, "Door", {x + width * 0.25f, 1.1f, face}, {1.1f, 2.2f, 0.05f}, {0.45f, 0.3f, 0.22f, 1},
         "wood");
    Color awning{h.colour.r * 0.7f + 0.2f, h.colour.g * 0.5f, h.colour.b * 0.5f, 1};
    piece(parent, "Awning", {x - width * 0.18f, 2.65f, face + facing * 0.45f}, {width * 0.46f, 0.08f, 0.9f},
          awning);
    int columns = std::max(2, static_cast<int>(width / 3));
    for (float y = 4.3f; y + 1.2f < h.height; y += 2.8f) {
        for (int c = 0; c < columns; ++c) {
            float wx = h.left + width * (static_cast<float>(c) + 0.5f) / static_cast<float>(columns);
            window(parent, {wx, y, face}, {1.1f, 1.4f, 0}, facing);
        }
    }
    piece(parent, "Cornice", {x, h.height + 0.1f, face + facing * 0.1f}, {width + 0.2f, 0.2f, 0.3f}, kFrame);
}

void tree(engine::Object& parent, Vec3 at) {
    piece(parent, "Planter", at + Vec3{0, 0.25f, 0}, {0.9f, 0.5f, 0.9f}, {0.55f, 0.55f, 0.55f, 1}, "paving");
    piece(parent, "Trunk", at + Vec3{0, 1.5f, 0}, {0.22f, 2.2f, 0.22f}, {0.45f, 0.32f, 0.2f, 1}, "",
          engine::ShapeKind::Cylinder);
    piece(parent, "Crown", at + Vec3{0, 3.1f, 0}, {2.0f, 1.8f, 2.0f}, {0.3f, 0.55f, 0.25f, 1}, "",
          engine::ShapeKind::Sphere);
}

}  // namespace

void dressCustomer(engine::Object& customer, int variant) {
    constexpr Vec3 kFigure{0.5f, 1.8f, 0.5f};  // the person the model fills, standing on the root
    engine::Object* body = customer.find("Body");
    if (!body || !body->get<engine::Shape>()) {
        customer.world().log().error("customer '" + customer.name() + "' has no Body shape to dress");
        return;
    }
    auto& look = dress(*body, "Customer");
    look.variant = variant;
    look.box = kFigure;
    look.boxCentre = Vec3{0, kFigure.y / 2, 0} - body->localPosition();
    for (const char* part :
         {"Head", "Hair", "LeftArm", "RightArm", "LeftHand", "RightHand", "LeftLeg", "RightLeg"})
        if (engine::Object* o = customer.find(part)) look.covers.emplace_back(*o);
    // What customers carry and hand over.
    for (auto [name, model] : {std::pair{"Cash", "Banknote"}, {"Card", "Card"}, {"JetBox", "Carrier"}})
        if (engine::Object* o = customer.find(name); o && o->get<engine::Shape>()) dress(*o, model);
}

void buildCeiling(engine::Object& room) {
    piece(room, "Ceiling", {0, kRoomHeight + 0.05f, 6}, {16.4f, 0.1f, 12.4f}, kCeiling, "ceiling");
}

void buildFacades(Shop& shop) {
    auto& front = shop.site.createChild("Facade");
    // Brick over the front walls' outer face, around the door opening (x -1..1, 2.2 m high).
    constexpr float kFace = -0.21f;
    trim(front, "BrickLeft", {-4.6f, 1.6f, kFace}, {7.2f, kRoomHeight, 0.02f}, kBrick, "brick");
    trim(front, "BrickRight", {4.6f, 1.6f, kFace}, {7.2f, kRoomHeight, 0.02f}, kBrick, "brick");
    trim(front, "BrickAboveDoor", {0, 2.7f, kFace}, {2, 1, 0.02f}, kBrick, "brick");
    // The parapet hides the roof and is the sign's backdrop.
    piece(front, "Parapet", {0, kRoomHeight + 0.5f, -0.1f}, {16.4f, 1.0f, 0.4f}, kBrick, "brick");
    piece(front, "Coping", {0, kRoomHeight + 1.03f, -0.12f}, {16.6f, 0.08f, 0.5f}, kFrame);
    window(front, {-4.5f, 1.45f, kFace - 0.02f}, {4.5f, 1.7f, 0});
    window(front, {4.6f, 1.7f, kFace - 0.02f}, {2.2f, 1.0f, 0});
    trim(front, "Step", {0, 0.02f, -0.45f}, {2.4f, 0.04f, 0.5f}, {0.6f, 0.6f, 0.6f, 1}, "paving");

    auto& street = shop.site.createChild("Houses");
    const House beside[] = {
        {-30, -18.5f, 8.5f, {0.9f, 0.85f, 0.7f, 1}, "plaster"},
        {-18.5f, -8.25f, 6.8f, {0.75f, 0.5f, 0.42f, 1}, "brick"},
        {8.25f, 19, 7.6f, {0.7f, 0.8f, 0.85f, 1}, "plaster"},
        {19, 30, 9.2f, {0.8f, 0.52f, 0.45f, 1}, "brick"},
    };
    for (const House& h : beside) house(street, h, 0, 12, true);
    const House across[] = {
        {-30, -20, 7, {0.95f, 0.8f, 0.6f, 1}, "plaster"},
        {-20, -11, 9.5f, {0.7f, 0.45f, 0.38f, 1}, "brick"},
        {-11, -1, 6.5f, {0.85f, 0.9f, 0.8f, 1}, "plaster"},
        {-1, 9, 8.2f, {0.82f, 0.56f, 0.46f, 1}, "brick"},
        {9, 20, 7.4f, {0.9f, 0.75f, 0.8f, 1}, "plaster"},
        {20, 30, 10, {0.72f, 0.5f, 0.4f, 1}, "brick"},
    };
    for (const House& h : across) house(street, h, -15, 6, false);
    piece(street, "FarSidewalk", {0, -0.05f, -13.5f}, {60, 0.1f, 3}, look::kSidewalk, "paving");
    for (float x : {-22.f, -12.f, 12.f, 22.f}) tree(street, {x, 0, -13.6f});
}

}  // namespace scenes::pet_shop
