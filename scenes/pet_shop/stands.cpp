// Stand spaces in the middle of the shop, two per stand kit. Each space holds its real stand (child 0,
// a rack of the kit's kind, shown once placed) and its ghost (child 1, tinted by the hub while the
// kit is being placed); the hub's things list the spaces of each kit in the order they are offered.
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/shape.h"
#include "game/stocking/items_available.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

/// The rack a kit sets up, by the kit's placer category.
struct KitKind {
    const char* placer;
    const char* rackTag;
    const char* spaceName;
};
constexpr KitKind kKits[] = {
    {"CageRackPlacer", "Dog", "CageSpace"},       {"BirdRackPlacer", "Bird", "BirdSpace"},
    {"FishRackPlacer", "Fish", "AquariumSpace"},  {"ReptileRackPlacer", "Reptile", "TerrariumSpace"},
    {"FoodRackPlacer", "Food", "FoodShelfSpace"},
};

// Two rows across the middle of the shop; kit k stands at column k of both rows, the front row first.
constexpr float kColumns[] = {-4, -2, 0, 2, 4};
constexpr float kRows[] = {5.5f, 8};
constexpr engine::Vec3 kSpaceSize{1.4f, 1.8f, 0.7f};

}  // namespace

void buildStands(Shop& shop, game::ObjectDetection& od, const std::vector<Product>& products) {
    auto& stands = shop.site.createChild("StandSpaces");
    od.standMaterial = std::make_shared<engine::Material>("StandGhost");
    od.standMaterial->setColor("_Color", {1, 1, 1, 0.6f});
    engine::Object* inHandParent = od.standmove ? od.standmove.get() : &od.object();

    int column = 0;
    for (const Product& p : products) {
        if (p.box != "Furniture") continue;
        const KitKind* kind = nullptr;
        for (const KitKind& k : kKits)
            if (p.crate == k.placer) kind = &k;
        if (!kind || column >= static_cast<int>(std::size(kColumns))) {
            shop.world.log().error("no stand space layout for the stand kit '" + p.name + "'");
            continue;
        }
        game::ObjectDetection::AvailableItem entry;
        entry.Name = p.name;
        for (size_t row = 0; row < std::size(kRows); ++row) {
            std::string name = kind->spaceName + std::to_string(row + 1);
            auto& space = stands.createChild(name);
            space.setTag("Rack");
            space.setLayer(layers::Default);
            space.setPosition({kColumns[column], 0, kRows[row]});
            auto& collider = space.add<engine::BoxCollider>();
            collider.size = kSpaceSize;
            collider.center = {0, kSpaceSize.y / 2, 0};
            collider.setEnabled(false);
            auto& available = space.add<game::Available>();

            auto& stand = space.createChild("Stand");  // child 0
            buildRack(stand, {name + "Rack", kind->rackTag, space.position(), 0, 2, 2});
            stand.setActive(false);
            auto& ghost = space.createChild("Ghost");  // child 1
            ghost.setLocalPosition({0, kSpaceSize.y / 2, 0});
            auto& shape = ghost.add<engine::Shape>();
            shape.size = kSpaceSize;
            shape.color = engine::Color::white();
            ghost.add<engine::Renderer>().sharedMaterials.push_back(od.standMaterial);
            ghost.setActive(false);
            entry.Spaces.emplace_back(available);
        }
        auto& model = inHandParent->createChild(p.name + " InHand");
        auto& shape = model.add<engine::Shape>();
        shape.size = {0.5f, 0.5f, 0.3f};
        shape.color = p.colour;
        dress(model, "", "cardboard");
        model.setActive(false);
        entry.inHand = model;
        od.things.push_back(std::move(entry));
        ++column;
    }
}

}  // namespace scenes::pet_shop
