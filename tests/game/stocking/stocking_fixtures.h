#pragma once
// Small builders for the stocking tests: racks, crates and stand kits as the shop scene makes them,
// wired before they wake.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/item_prices.h"
#include "game/stocking/box_description.h"
#include "game/stocking/food_crate.h"
#include "game/stocking/items_available.h"
#include "game/stocking/scene_helpers.h"
#include "game/stocking/wooden_box.h"
#include "tests/game/core/core_fixtures.h"

namespace game::testing {

/// Layers of the small test scenes, as the shop uses them.
inline constexpr int kItemsLayer = 8, kBinLayer = 9, kShopNameLayer = 10;
inline constexpr uint32_t bit(int layer) { return 1u << layer; }
inline constexpr engine::Vec3 kCrateSize{0.6f, 0.4f, 0.6f};

/// What every box carries for the hub: tag, layer, collision box, a body resting until thrown, an
/// outline, and its open/close animation.
inline void boxBody(engine::Object& o, engine::Vec3 size) {
    o.setTag("item");
    o.setLayer(kItemsLayer);
    o.add<engine::Shape>().size = size;
    o.add<engine::BoxCollider>().size = size;
    o.add<engine::RigidBody>().isKinematic = true;
    o.add<engine::Outline>().setEnabled(false);
    auto& anim = o.add<engine::Animator>();
    for (const char* s : {"Idle", "Play", "Close", "lol"}) anim.addState(s, 0.5f);
}

/// A placed unit: a small shape with the unit's ItemIDs.
inline engine::Template unitTemplate(const std::string& name) {
    return engine::Template(name, [name](engine::Object& o) {
        o.add<engine::Shape>().size = {0.3f, 0.3f, 0.3f};
        o.add<ItemIDs>().Name = name;
    });
}

/// A product crate holding `units` units, tagged "item".
inline engine::Template crateTemplate(const std::string& name, ItemCategory category, int units, int itemtype,
                                      const std::string& food = "Food") {
    return engine::Template(name, [=](engine::Object& o) {
        boxBody(o, kCrateSize);
        auto& box = o.add<BoxDescription>();
        box.BoxType = "Cloth";
        box.itemtype = itemtype;
        auto& label = o.add<WoodenBox>();
        label.itemName = name;
        label.category = category;
        label.quantity = units;
        o.add<FoodCrate>().food = food;
        o.createChild("Name").add<engine::Text>();
        o.createChild("Quantity").add<engine::Text>();
        for (int i = 0; i < units; ++i) {
            auto& unit = o.createChild("Unit" + std::to_string(i));
            unit.add<ItemIDs>().Name = name;
            unit.add<engine::Shape>().size = {0.1f, 0.1f, 0.1f};
        }
    });
}

/// A stand kit: a "Furniture" box of the kit's name.
inline engine::Template kitTemplate(const std::string& name, ItemCategory placer, int itemtype) {
    return engine::Template(name, [=](engine::Object& o) {
        boxBody(o, {1, 0.3f, 0.8f});
        auto& box = o.add<BoxDescription>();
        box.BoxType = "Furniture";
        box.itemtype = itemtype;
        auto& label = o.add<WoodenBox>();
        label.itemName = name;
        label.category = placer;
        o.createChild("Name").add<engine::Text>();
        o.createChild("Quantity").add<engine::Text>();
        o.createChild("Sticker").add<engine::Shape>().size = {0.5f, 0.01f, 0.3f};
    });
}

inline GameManager::ItemData kitItem(const std::string& name, ItemCategory placer, float price,
                                     int itemtype) {
    GameManager::ItemData d;
    d.itemImage = {name + "Picture", {128, 128}};
    d.itemPrefab = engine::Template(name, [](engine::Object&) {});
    d.delivery_Prefab = kitTemplate(name, placer, itemtype);
    d.categoryTag = std::string(itemCategoryName(placer));
    d.Price = price;
    return d;
}

/// A catalog record whose delivery form is a crate of `units` and whose placed form is a unit.
inline GameManager::ItemData crateItem(const std::string& name, ItemCategory category, int units, float price,
                                       int itemtype = 0) {
    GameManager::ItemData d;
    d.itemImage = {name + "Picture", {200, 100}};
    d.itemPrefab = unitTemplate(name);
    d.delivery_Prefab =
        crateTemplate(name, category, units, itemtype, category == ItemCategory::Food ? "Food" : "Dog");
    d.categoryTag = std::string(itemCategoryName(category));
    d.Price = price;
    return d;
}

/// A rack with `slots` slots and its three trailing parts: the door, the price tag and its text.
struct RackParts {
    ItemsAvailable* rack = nullptr;
    PriceSetter* label = nullptr;
    engine::Object* tag = nullptr;
    engine::Object* door = nullptr;
    engine::Outline* outline = nullptr;  ///< the rack zone's outline, also its Coloring's
    engine::Shape* preview = nullptr;
    engine::Object& object() const { return rack->object(); }
};

inline RackParts makeRack(engine::World& w, const std::string& name, const std::string& tag, int slots,
                          int mainIndex = 0, bool open = true, engine::Vec3 at = {}) {
    engine::World::BuildScope scope(w);
    auto& o = w.create(name);
    o.setTag(tag);
    o.setPosition(at);
    RackParts parts;
    parts.rack = &o.add<ItemsAvailable>();
    parts.rack->Tag = tag;
    parts.rack->Mainindex = mainIndex;
    parts.rack->open = open;
    parts.label = &o.add<PriceSetter>();
    float width = 0.4f * static_cast<float>(slots) + 0.4f;
    o.add<engine::BoxCollider>().size = {width, 1, 0.6f};
    parts.preview = &o.add<engine::Shape>();
    parts.preview->size = {width, 1, 0.6f};
    parts.preview->setEnabled(false);
    parts.outline = &o.add<engine::Outline>();
    parts.outline->setEnabled(false);
    o.add<Coloring>().Hl = *parts.outline;
    for (int i = 0; i < slots; ++i)
        o.createChild("Slot" + std::to_string(i))
            .setLocalPosition({0.4f * (i - (slots - 1) / 2.f), 0, -0.1f});
    parts.door = &o.createChild("Door");
    parts.tag = &o.createChild("PriceTag");
    parts.label->setprice_txt = parts.tag->createChild("PriceText").add<engine::Text>();
    return parts;
}

inline AvailableSpace& makeAvailableSpace(engine::World& w) {
    engine::World::BuildScope scope(w);
    return w.spawn<AvailableSpace>("AvailableSpace");
}

}  // namespace game::testing
