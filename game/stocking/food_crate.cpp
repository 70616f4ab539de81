/*
 * Fills a crate with its units at start and hands them over to a rack one by one. start puts the
 * unit list into the box description as well, so both see the same removals and the saved count
 * follows. DoJumping empties the list from the front; once it is empty, a product without a saved
 * price gets the price panel.
 */
#include "game/stocking/food_crate.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/stocking/wooden_box.h"

namespace game {

void FoodCrate::start() {
    wb = get<WoodenBox>();
    UnitList& units = *Pos_list;
    units.clear();
    for (ItemIDs* unit : object().getAllInChildren<ItemIDs>()) units.emplace_back(*unit);
    BoxDescription* box = get<BoxDescription>();
    if (box) box->clothes = Pos_list;

    auto& store = world().service<engine::Store>();
    int keep = static_cast<int>(units.size());
    // The box must already have its number here. With 12 units and a saved count of 5, the last 7
    // are destroyed; with no record all stay.
    if (box && store.has(box->key(keys::BPlacesFilled))) keep = store.getInt(box->key(keys::BPlacesFilled));
    if (keep < 0) keep = 0;
    available = keep;
    while (static_cast<int>(units.size()) > keep) {
        if (ItemIDs* last = units.back().get()) world().destroy(last->object());
        units.pop_back();
    }
}

void FoodCrate::DoJumping() { startRoutine("Jumping", Jumping()); }

engine::Routine FoodCrate::Jumping() {
    std::shared_ptr<UnitList> list = Pos_list;  // the routine keeps the list it works on
    UnitList& units = *list;
    while (!units.empty()) {
        // The rack is looked up again for each unit, because it can vanish during the wait.
        ItemsAvailable* rack = IA.get();
        if (!rack) {
            world().log().error("crate '" + object().name() + "' has no rack to unload into");
            co_return;
        }
        ItemIDs* unit = units.front().get();
        if (!unit) {  // a unit destroyed meanwhile is no longer inside
            units.erase(units.begin());
            continue;
        }
        engine::Object* slot = rack->Provide(unit->object());
        // A full rack ends the routine without the price check, and the remaining units stay
        // listed for a later call.
        if (!slot) co_return;
        unit->DoJump(slot->position(), kJumpPower, slot->rotation());
        unit->object().setParent(slot);
        // The unit leaves the list before Save, which writes the list's size as the count.
        units.erase(units.begin());
        if (BoxDescription* box = get<BoxDescription>()) box->Save();
        co_await engine::Wait{kUnitSeconds};
    }
    WoodenBox* label = wb.get();
    std::string name = label ? label->itemName : std::string();
    if (!world().service<engine::Store>().has(keys::priceOf(name))) startRoutine(OpenPricePanel());
}

engine::Routine FoodCrate::OpenPricePanel() {
    co_await engine::Wait{kPricePanelDelay};
    LevelManager* lm = LevelManager::Instance.get();
    WoodenBox* label = wb.get();
    if (!lm || !label) {
        world().log().error("crate '" + object().name() +
                            "' cannot open the price panel: no LevelManager or label");
        co_return;
    }
    lm->SetPrice(label->itemName, food);
}

void FoodCrate::SetPrice() {
    WoodenBox* label = wb.get();
    if (!setprice_txt || !label) return;
    float saved = world().service<engine::Store>().getFloat(keys::priceOf(label->itemName));
    setprice_txt->text = engine::format::money(saved);
}

}  // namespace game
