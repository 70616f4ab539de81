/*
 * Keeps a rack's units, its slots and its saved record in step. Waking collects the slots from the
 * hierarchy and reads the record, and start then rebuilds the saved units, so that order matters.
 * Afterwards Provide and CheckAndGive add and take units at the end of the row and save each
 * change, while update clears the product name and the full flag once they no longer hold. The
 * door runs separately and may close itself by a timed routine.
 */
#include "game/stocking/items_available.h"

#include <algorithm>
#include <functional>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/item_prices.h"
#include "game/core/saved_keys.h"

namespace game {

bool ItemsInStock::AvailabilityChecker() const { return !items.empty(); }

// Mainindex 2 on an object named "Rack" gives "2Rack". Changing either one detaches the rack from
// its saved record.
std::string ItemsAvailable::recordPrefix() const { return std::to_string(Mainindex) + object().name(); }

PriceSetter* ItemsAvailable::label() const { return object().get<PriceSetter>(); }

void ItemsAvailable::awake() {
    Positions.clear();
    std::vector<engine::Object*> all;
    engine::World& w = world();
    std::function<void(engine::Object&)> collect = [&](engine::Object& o) {
        // An inactive object is skipped with its whole subtree, so what is active at this moment
        // decides the slot numbers.
        if (!o.activeInHierarchy()) return;
        all.push_back(&o);
        for (engine::Object* c : o.children()) collect(*c);
    };
    collect(object());
    for (engine::Object* o : all) Positions.emplace_back(o);

    // The rack itself comes first and its last three descendants are fittings, not slots.
    Pos_list.clear();
    if (all.size() < 1 + kTrailingParts) {
        w.log().error("rack '" + object().name() + "' has fewer than its three trailing non-slot parts");
    } else {
        // With 12 collected objects, i runs from 1 to 8: the rack at 0 and the fittings at 9 to 11
        // are left out.
        for (size_t i = 1; i + kTrailingParts < all.size(); ++i) Pos_list.emplace_back(all[i]);
    }

    auto& store = w.service<engine::Store>();
    std::string p = recordPrefix();
    occupied = store.has(keys::join(p, keys::occupied)) ? store.getInt(keys::join(p, keys::occupied)) : 0;
    if (store.has(keys::join(p, keys::ItemName))) ItemName = store.getString(keys::join(p, keys::ItemName));
    Max_Spaces = static_cast<int>(Pos_list.size());
    // LoadAnimals uses this count to index Pos_list, so it must not exceed the number of slots.
    if (occupied > Max_Spaces) {
        w.log().error("rack record '" + p + "occupied' holds " + std::to_string(occupied) +
                      " units but the rack has " + std::to_string(Max_Spaces) + " slots; restoring " +
                      std::to_string(Max_Spaces));
        occupied = Max_Spaces;
    }
}

void ItemsAvailable::onEnable() {
    if (AvailableSpace* space = AvailableSpace::instance.get()) {
        space->ActiveStands.emplace_back(object());
    } else {
        world().log().error("rack '" + object().name() + "' found no AvailableSpace to register with");
    }
}

void ItemsAvailable::start() { LoadAnimals(); }

void ItemsAvailable::LoadAnimals() {
    ID.reset();
    GameManager* gm = GameManager::instance.get();
    if (const GameManager::ItemData* record = gm ? gm->findByDeliveryName(ItemName) : nullptr) ID = *record;
    // The record can hold a product name with a count of 0, because taking the last unit saves
    // before update clears the name.
    if (occupied <= 0) {
        ItemName = std::string(kNoProduct);
    } else if (!ID) {
        world().log().error("rack '" + recordPrefix() + "' found no catalog record named '" + ItemName +
                            "'; it starts empty");
        // Only the fields are reset; the stored record stays as it was until the next save.
        occupied = 0;
        ItemName = std::string(kNoProduct);
    } else {
        for (int i = 0; i < occupied; ++i) {
            engine::Object* slot = Pos_list[static_cast<size_t>(i)].get();
            if (!slot) continue;
            engine::Object& unit = world().instantiate(ID->itemPrefab, slot->position(), slot->rotation());
            unit.setParent(slot);
            items.emplace_back(unit);
        }
    }
    // A rack without slots also counts as full, since 0 >= 0, and so refuses every unit.
    if (occupied >= Max_Spaces) full = true;
    if (PriceSetter* ps = label()) ps->itemName = ItemName;
}

// Only books the unit in; moving it to the returned slot is left to the caller. ItemName is saved
// as it stands, so it must already name the product.
engine::Object* ItemsAvailable::Provide(engine::Object& unit) {
    if (full) return nullptr;
    if (occupied < 0 || occupied >= static_cast<int>(Pos_list.size())) {
        world().log().error("rack '" + recordPrefix() + "' has no slot " + std::to_string(occupied));
        return nullptr;
    }
    if (Tag == "Reptile" || Tag == "Fish") {
        if (auto* anim = unit.getInChildren<engine::Animator>()) anim->play("walk");
    }
    items.emplace_back(unit);
    // The count before the increment is the free slot's index: with 3 units on the rack the new
    // one gets slot 3 and occupied becomes 4.
    engine::Object* slot = Pos_list[static_cast<size_t>(occupied)].get();
    occupied += 1;
    save();
    if (PriceSetter* ps = label()) ps->itemName = ItemName;
    if (occupied >= Max_Spaces) full = true;
    return slot;
}

engine::Object* ItemsAvailable::CheckAndGive() {
    if (items.empty()) return nullptr;
    engine::Object* unit = items.back().get();
    // Taking from the end keeps the filled slots in one run from 0, which Provide relies on when
    // it uses occupied as the next index.
    items.pop_back();
    occupied -= 1;
    save();
    return unit;
}

engine::Object* ItemsAvailable::CheckAvailability() { return items.empty() ? nullptr : &object(); }

void ItemsAvailable::update() {
    // The name serves as the marker that this reset is still due, so the label goes back to its
    // default price once, not every frame.
    if (occupied <= 0 && ItemName != kNoProduct) {
        full = false;
        ItemName = std::string(kNoProduct);
        if (PriceSetter* ps = label()) ps->PriceToDefault();
    }
    if (occupied < Max_Spaces && full) full = false;
}

void ItemsAvailable::DoorCheck() {
    if (!check) return;
    if (!open) {
        if (auto* anim = doorAnim.get()) anim->play("open");
        open = true;
        startRoutine(CloseDoorLater());
    } else {
        if (auto* anim = doorAnim.get()) anim->play("close");
        open = false;
    }
}

engine::Routine ItemsAvailable::CloseDoorLater() {
    co_await engine::Wait{kDoorSeconds};
    // The door may have been closed by DoorCheck during the wait; then there is nothing left to
    // play.
    if (open) {
        if (auto* anim = doorAnim.get()) anim->play("close");
        open = false;
    }
}

void ItemsAvailable::save() {
    auto& store = world().service<engine::Store>();
    std::string p = recordPrefix();
    store.setInt(keys::join(p, keys::occupied), occupied);
    store.setString(keys::join(p, keys::ItemName), ItemName);
}

}  // namespace game
