#pragma once
// The stocking loop in the shop scene: the room (floor, walls, door, counter), the racks of every
// kind with their slots, doors and price labels, the stand spaces of every stand kit, the shipment box
// templates and the box keeper, the bin, the player's body, eye, hold point and camera, and the action
// buttons with the box information panel. The layer table is docs/layers.md.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/appearance.h"
#include "game/stocking/object_detection.h"
#include "scenes/pet_shop/catalog.h"

namespace scenes::pet_shop {

struct Shop;

/// Builds all of it into the shop. Runs last, so the catalog, the HUD and the panels exist.
void addStockingContent(Shop& shop);

/// Physics layers of the shop (see docs/layers.md).
namespace layers {
inline constexpr int Default = 0;  ///< scenery, racks, stand spaces, the counter
inline constexpr int IgnoreRaycast = game::ObjectDetection::kIgnoreRaycastLayer;  ///< the player's capsule
inline constexpr int Items = 8;         ///< what can be picked up: boxes, trash, cleanables
inline constexpr int Bin = 9;           ///< the bin
inline constexpr int ShopName = 10;     ///< the shop's name board
inline constexpr int CounterDesk = 11;  ///< the counter and what is tapped at it: products, cash, card
inline constexpr int Computer = 12;     ///< the shop computer
inline constexpr uint32_t bit(int layer) { return 1u << layer; }
}  // namespace layers

/// Flat colours of the shop's look.
namespace look {
inline constexpr engine::Color kFloor{0.78f, 0.62f, 0.42f, 1};  // light wood
inline constexpr engine::Color kWall{0.96f, 0.92f, 0.80f, 1};   // cream
inline constexpr engine::Color kCage{0.55f, 0.56f, 0.58f, 1};
inline constexpr engine::Color kAquarium{0.35f, 0.6f, 0.95f, 0.7f};
inline constexpr engine::Color kTerrarium{0.3f, 0.6f, 0.3f, 1};
inline constexpr engine::Color kFoodShelf{0.5f, 0.32f, 0.18f, 1};
inline constexpr engine::Color kCardboard{0.72f, 0.53f, 0.33f, 1};
inline constexpr engine::Color kLabel{0.97f, 0.97f, 0.95f, 1};
inline constexpr engine::Color kCounter{0.42f, 0.28f, 0.2f, 1};
inline constexpr engine::Color kBin{0.25f, 0.27f, 0.3f, 1};
inline constexpr engine::Color kPreview{0.2f, 1, 0.3f, 0.35f};
inline constexpr engine::Color kStreet{0.35f, 0.35f, 0.38f, 1};
inline constexpr engine::Color kSidewalk{0.68f, 0.68f, 0.66f, 1};
}  // namespace look

/// The kind of rack a rack tag stands for: its colour and whether it has a door the player opens.
struct RackKind {
    std::string tag;  ///< "Dog", "Bird", "Fish", "Reptile", "Food"
    engine::Color colour;
    bool door = false;
};
const RackKind& rackKind(const std::string& tag);

/// One rack: where it stands and how many slots it has (rows x columns).
struct RackPlace {
    std::string name;
    std::string tag;
    engine::Vec3 position;  ///< the middle of its base
    float yaw = 0;          ///< degrees; 0 faces -z (towards the door)
    int rows = 2, columns = 3;
};

/// Builds a rack with its slots, its three trailing parts (frame, price tag, price text) and its
/// purchase point (a sibling in front of it), under `parent`.
game::ItemsAvailable& buildRack(engine::Object& parent, const RackPlace& place);

/// Dresses the shape on `o` for the full look: a model drawn in its place and/or a surface on it.
engine::Appearance& dress(engine::Object& o, std::string model, std::string surface = {});

/// A solid box: a shape of that size and colour with a matching collision box.
engine::Object& solidBlock(engine::Object& parent, std::string name, engine::Vec3 position, engine::Vec3 size,
                           engine::Color colour);

// The parts, in the order addStockingContent runs them.
void buildRoom(Shop& shop);
void buildCeiling(engine::Object& room);  ///< the ceiling over the shop (its lamps are the fittings')
void buildFacades(Shop& shop);            ///< the shop's brick front and the houses along the street
void buildRacks(Shop& shop);
/// The catalog's box and unit templates, the box keeper and the bin.
void buildBoxes(Shop& shop, const std::vector<Product>& products);
/// The player's body and eye, the look-ray hub with its hold point, the camera and the controller.
game::ObjectDetection& buildPlayerRig(Shop& shop);
/// The action buttons bottom right and the box information panel, wired to the hub.
void buildActionButtons(Shop& shop, game::ObjectDetection& od);
/// The shop door's button: shown on either side of the door once the shop is bought.
void wireShopDoorButton(Shop& shop, engine::Button& button);
/// Stand spaces for every stand kit, listed in the hub's things.
void buildStands(Shop& shop, game::ObjectDetection& od, const std::vector<Product>& products);
void buildSetupMess(Shop& shop);
/// The supplies board inside the front wall: the food lines' resource labels, lit as the player nears.
void buildSuppliesBoard(Shop& shop);  ///< the dirt pile, trash and dirty floor of the set-up tasks

}  // namespace scenes::pet_shop
