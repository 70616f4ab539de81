// The item catalog and the price list, from catalog.json.
#include "scenes/pet_shop/catalog.h"

#include <algorithm>

#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

namespace {
constexpr float kSuggestedMarkup = 1.1f;
constexpr float kMostUnitsPerCrate = 1000;  // a crate of more is a typing error in the table

// The placed form (on a rack or stand) and the ordered form (in its box). Stocking gives them their
// looks and behaviour; the names are what every lookup goes by.
engine::Template placedTemplate(const Product& p) {
    return engine::Template(p.name, [](engine::Object&) {});
}
engine::Template deliveryTemplate(const Product& p) {
    return engine::Template(p.name, [](engine::Object&) {});
}
}  // namespace

std::vector<Product> loadCatalog(engine::Log& log) {
    return readCatalog(data::table("catalog.json", log), log);
}

std::vector<Product> readCatalog(const data::Json& table, engine::Log& log) {
    std::vector<Product> products;
    if (!table.is_object()) return products;
    for (const auto& j : table.value("products", data::Json::array())) {
        if (!j.is_object()) continue;
        Product p;
        p.name = data::text(j, "name");
        if (p.name.empty()) {
            log.error("catalog.json has a product without a name");
            continue;
        }
        p.category = data::text(j, "category");
        p.kind = data::text(j, "kind", "Animal");
        p.rack = data::text(j, "rack");
        p.crate = data::text(j, "crate");
        p.box = data::text(j, "box", "Cloth");
        p.permit = data::text(j, "permit");
        p.unitsPerCrate =
            static_cast<int>(std::clamp(data::number(j, "unitsPerCrate", 1), 1.f, kMostUnitsPerCrate));
        p.price = data::number(j, "price");
        p.picture = data::picture(j.value("picture", data::Json::object()));
        p.colour = data::colour(j.value("colour", data::Json::array()));
        products.push_back(std::move(p));
    }
    return products;
}

game::GameManager::ItemData itemData(const Product& p) {
    game::GameManager::ItemData d;
    d.itemImage = p.picture;
    d.itemPrefab = placedTemplate(p);
    d.categoryTag = p.category;
    d.delivery_Prefab = deliveryTemplate(p);
    d.Price = p.price;
    return d;
}

void buildCatalog(Shop& shop) {
    for (const Product& p : loadCatalog(shop.world.log())) {
        shop.gm.AllItemData.push_back(itemData(p));
        // Customers pay the price list; it starts at the suggested price until the player sets one.
        if (p.sellable()) shop.lm.ItemPrices.push_back({p.name, p.unitCost() * kSuggestedMarkup, p.picture});
    }
}

}  // namespace scenes::pet_shop
