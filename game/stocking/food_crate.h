#pragma once
// A product crate: the units inside and their hand-over to a rack, one unit every 0.2 s.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"

namespace game {

class WoodenBox;

class FoodCrate : public engine::Component {
public:
    std::string food;  ///< the product kind passed to the price panel; "Food" for food
    engine::Handle<engine::Text> setprice_txt;
    int available = 0;                                                  ///< units inside at start
    std::shared_ptr<UnitList> Pos_list = std::make_shared<UnitList>();  ///< the units still inside
    engine::Handle<ItemsAvailable> IA;                                  ///< the rack to unload into

    ENGINE_INSPECT(FoodCrate, food, setprice_txt, available, Pos_list, IA)
    ENGINE_METHODS(FoodCrate, DoJumping, SetPrice)

    /// Unloads the units onto IA, one every kUnitSeconds, until the crate is empty or the rack is full.
    void DoJumping();
    /// Shows the product's saved price, rounded to cents.
    void SetPrice();

    static constexpr float kUnitSeconds = 0.2f;
    static constexpr float kPricePanelDelay = 0.4f;
    static constexpr float kJumpPower = 1;

protected:
    void start() override;

private:
    engine::Routine Jumping();
    engine::Routine OpenPricePanel();

    engine::Handle<WoodenBox> wb;
};

}  // namespace game
