#pragma once
// The shop's products as the catalog table lists them, and the catalog records made from them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/core/game_manager.h"

namespace scenes::pet_shop {

struct Product {
    std::string name;      ///< the object name of both templates: the product's name everywhere
    std::string category;  ///< the catalog's category text
    std::string kind;      ///< "Animal", "Food" or "Kit"
    std::string rack;      ///< tag of the rack that takes it (empty for stand kits)
    std::string crate;     ///< crate category, or the stand kit's placer
    std::string box;       ///< box type: "Cloth" (product crate) or "Furniture" (stand kit)
    std::string permit;    ///< permit needed to order it; empty when none
    int unitsPerCrate = 1;
    float price = 0;  ///< catalog price of one ordered unit (crate)
    engine::Picture picture;
    engine::Color colour;

    /// What the shop pays for one unit: a food crate's price is shared by its units.
    float unitCost() const { return price / static_cast<float>(unitsPerCrate); }
    bool sellable() const { return kind != "Kit"; }
};

/// Every product of catalog.json, in table order.
std::vector<Product> loadCatalog(engine::Log& log);
/// Every product of a table of that shape; entries that are no product are left out (with an error).
std::vector<Product> readCatalog(const nlohmann::json& table, engine::Log& log);
/// The catalog record: picture, placed and delivery templates named after the product, category, price.
game::GameManager::ItemData itemData(const Product& product);

}  // namespace scenes::pet_shop
