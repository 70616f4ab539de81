/*
 * Ties each numbered price slider to the saved-state store. GettingPrice fills the slider from the
 * store, OnSliderValueChange writes player changes back, and both refresh the label through
 * showPrice. PriceActivatingSystem re-reads the licences whenever it is enabled.
 */
#include "game/core/price_item.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"
#include "game/core/update_shop_name.h"

namespace game {

void PriceItem::GettingPrice(float dprice) {
    if (!slider) {
        world().log().error("price item " + std::to_string(indexno) + " has no slider");
        return;
    }
    auto& store = world().service<engine::Store>();
    const std::string key = keys::join(indexno, keys::Pcost);
    // A saved price wins over dprice, which is used and stored only the first time; item 3 keeps
    // its price under "3Pcost".
    if (store.has(key)) {
        slider->setValue(store.getFloat(key));
    } else {
        slider->setValue(dprice);
        store.setFloat(key, dprice);
    }
    showPrice();
}

void PriceItem::OnSliderValueChange() {
    if (!slider) return;
    advanceMainChainAt(kMainChainStep);
    showPrice();
    world().service<engine::Store>().setFloat(keys::join(indexno, keys::Pcost), slider->value());
}

void PriceItem::showPrice() {
    if (price && slider) price->text = "$" + engine::format::general(slider->value());
}

void PriceItem::Active() {
    object().setActive(world().service<engine::Store>().getInt(keys::join(indexno, keys::license)) != 0);
}

void PriceActivatingSystem::onEnable() {
    for (auto& item : PI)
        if (item) item->Active();
}

}  // namespace game
