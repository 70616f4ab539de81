#pragma once
// A shipment box's product label, and the product categories of the order catalog that boxes carry.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class GameManager;

/// The order catalog's product categories; the hub compares their names as text.
enum class ItemCategory {
    Food = 0,
    Cat = 1,
    CageRack = 2,
    BirdRack = 3,
    ReptileRack = 4,
    FishRack = 5,
    CageRackPlacer = 6,
    BirdRackPlacer = 7,
    ReptileRackPlacer = 8,
    FishRackPlacer = 9,
    FoodRackPlacer = 10,
};

/// The enumerator's name ("CageRack"); empty for a value outside the list.
std::string_view itemCategoryName(ItemCategory category);

class WoodenBox : public engine::Component {
public:
    std::string itemName;  ///< the product: the name of a catalog record's delivery template
    int quantity = 0;
    int priceOfItem = 0;
    int itemImag = -1;  ///< catalog index
    ItemCategory category = ItemCategory::Food;

    ENGINE_INSPECT(WoodenBox, itemName, quantity, priceOfItem, itemImag, category)
    ENGINE_METHODS(WoodenBox, UpdateBoxLabel)

    void SetItemInfo(const std::string& itemName, int quantity, int priceofitem,
                     const std::string& itemImageKey, ItemCategory category);
    /// The first child shows the name, the second "Quantity: <n>".
    void UpdateBoxLabel();

protected:
    void start() override;

private:
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::Text> nameText, quantityText;
};

}  // namespace game
