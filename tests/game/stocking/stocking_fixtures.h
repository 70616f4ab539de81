#pragma once
// Small builders for the stocking tests: racks, crates and stand kits as the shop scene makes them,
// wired before they wake.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/item_prices.h"
#include "game/stocking/box_description.h"
#include "game/stocking/food_crate.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "tests/game/core/core_fixtures.h"

namespace game::testing {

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
        o.setTag("item");
        o.add<engine::Shape>().size = {0.6f, 0.4f, 0.6f};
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
        for (int i = 0; i < units; ++i) o.createChild("Unit" + std::to_string(i)).add<ItemIDs>().Name = name;
    });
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
    for (int i = 0; i < slots; ++i)
        o.createChild("Slot" + std::to_string(i)).setLocalPosition({0.4f * i, 1, 0});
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
