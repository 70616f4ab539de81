/*
 * Holds the product data of a shipment box and writes its name and quantity into two child texts.
 * SetItemInfo stores a whole new product and then refreshes the label, while start() looks up the
 * image index by item name and finds the texts. Both write itemImag, so the later call decides its
 * value.
 */
#include "game/stocking/wooden_box.h"

#include <charconv>

#include "engine/core/world.h"
#include "game/core/game_manager.h"

namespace game {

std::string_view itemCategoryName(ItemCategory category) {
    static constexpr std::string_view kNames[] = {"Food",
                                                  "Cat",
                                                  "CageRack",
                                                  "BirdRack",
                                                  "ReptileRack",
                                                  "FishRack",
                                                  "CageRackPlacer",
                                                  "BirdRackPlacer",
                                                  "ReptileRackPlacer",
                                                  "FishRackPlacer",
                                                  "FoodRackPlacer"};
    // A negative value becomes a huge one in this cast, so the single upper bound below covers
    // both ends. The names must stay in enumerator order: CageRack is 2 and picks kNames[2].
    auto i = static_cast<size_t>(category);
    return i < std::size(kNames) ? kNames[i] : std::string_view();
}

void WoodenBox::start() {
    gameManager = GameManager::instance;
    GameManager* gm = gameManager.get();
    itemImag = gm ? gm->GetImageIndex(itemName) : -1;
    if (engine::Object* first = object().child(0)) nameText = first->get<engine::Text>();
    if (engine::Object* second = object().child(1)) quantityText = second->get<engine::Text>();
}

void WoodenBox::SetItemInfo(const std::string& name, int count, int priceofitem,
                            const std::string& itemImageKey, ItemCategory kind) {
    itemName = name;
    quantity = count;
    priceOfItem = priceofitem;
    int index = 0;
    auto [end, ec] = std::from_chars(itemImageKey.data(), itemImageKey.data() + itemImageKey.size(), index);
    // The key counts only if all of it is a number: "12" gives 12, while "12a", an empty key or an
    // overflowing one is logged and leaves itemImag as it was. The other fields and the label are
    // updated either way.
    if (ec != std::errc() || end != itemImageKey.data() + itemImageKey.size()) {
        world().log().error("box label '" + object().name() + "' got an image key that is not a number: '" +
                            itemImageKey + "'");
    } else {
        itemImag = index;
    }
    category = kind;
    UpdateBoxLabel();
}

void WoodenBox::UpdateBoxLabel() {
    // The texts are looked up here too, so the label can be filled before start() has run; a text
    // that is still not found is passed over silently.
    if (!nameText) {
        if (engine::Object* first = object().child(0)) nameText = first->get<engine::Text>();
    }
    if (!quantityText) {
        if (engine::Object* second = object().child(1)) quantityText = second->get<engine::Text>();
    }
    if (engine::Text* t = nameText.get()) t->text = itemName;
    if (engine::Text* t = quantityText.get()) t->text = "Quantity: " + std::to_string(quantity);
}

}  // namespace game
