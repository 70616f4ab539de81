/*
 * Answers whether the object the game controller currently names belongs to this component's
 * category. That name picks a catalog record by its prefab's name, and the record's category text
 * is compared with the fixed spelling of the enum value.
 */
#include "game/stocking/interact_call_event.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/world.h"
#include "game/core/game_manager.h"

namespace game {

std::string_view InteractCallEvent::name(ItemCategory category) {
    // Indexed by the enum's number, so the order must follow ItemCategory exactly.
    static constexpr std::array<std::string_view, 14> kNames = {
        "Cat",        "Food",      "Dog",         "FarmAnimal", "Reptile",  "Fish",     "CageRack",
        "WoodenCage", "TableRack", "ReptileCage", "MetalCage",  "FoodRack", "Aquarium", "AquariumCurve"};
    auto i = static_cast<size_t>(category);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

bool InteractCallEvent::InteractCheck() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        world().log().error("InteractCallEvent on '" + object().name() + "' found no game controller");
        return false;
    }
    const auto& items = gm->AllItemData;
    auto record = std::find_if(items.begin(), items.end(), [gm](const GameManager::ItemData& d) {
        return d.itemPrefab.name() == gm->nameOfCurrentObject;
    });
    if (record == items.end()) return false;
    std::string text = record->categoryTag;
    // "Farm Animal" becomes "FarmAnimal" and matches; letter case still counts.
    std::erase(text, ' ');
    std::string_view wanted = name(category);
    world().log().info("category " + text + " checked against " + std::string(wanted));
    // An out-of-range category has an empty name, which must not match a blank category text.
    return !wanted.empty() && text == wanted;
}

}  // namespace game
