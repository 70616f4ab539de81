#pragma once
// Permit price sliders on the permits panel: each keeps its chosen price under its number + "Pcost"
// and is shown only while its number + "license" holds a non-zero value.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class PriceItem : public engine::Component {
public:
    engine::Handle<engine::Text> Name, cost, price;
    engine::Handle<engine::Slider> slider;
    float costing = 0;
    int indexno = -1;  ///< the item's number in its keys

    ENGINE_INSPECT(PriceItem, Name, cost, price, slider, costing, indexno)
    ENGINE_METHODS(PriceItem, GettingPrice, OnSliderValueChange, Active)

    /// Loads the saved price into the slider, or takes and saves the default.
    void GettingPrice(float dprice);
    /// Takes and saves the slider's value; the main chain's step 10 waits for it.
    void OnSliderValueChange();
    static constexpr int kMainChainStep = 10;
    void Active();

private:
    void showPrice();
};

class PriceActivatingSystem : public engine::Component {
public:
    std::vector<engine::Handle<PriceItem>> PI;
    ENGINE_INSPECT(PriceActivatingSystem, PI)

protected:
    void onEnable() override;
};

}  // namespace game
