#pragma once
// The price list customers pay from, and the price labels on the shelves.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/picture.h"
#include "engine/ui/widgets.h"

namespace game {

/// The text that marks a shelf or a price label without a product.
inline constexpr std::string_view kNoProduct = "NO";

struct ItemsPrices {
    std::string Name;
    float price = 0;  ///< dollars
    engine::Picture item_img;
    ENGINE_RECORD(Name, price, item_img)
};

/// A price label on a shelf; its text's parent object is the visible price tag.
class PriceSetter : public engine::Component {
public:
    std::string Type = "Food";
    std::string itemName{kNoProduct};
    engine::Handle<engine::Text> setprice_txt;

    ENGINE_INSPECT(PriceSetter, Type, itemName, setprice_txt)
    ENGINE_METHODS(PriceSetter, SetPrice, LoadPrice, PriceToDefault)

    /// Opens the price panel for the shelf's product, unless the shelf is empty.
    void SetPrice();
    void LoadPrice();
    void PriceToDefault();

protected:
    void start() override;
    void update() override;
};

}  // namespace game
