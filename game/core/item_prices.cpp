/*
 * Keeps a shelf label in step with the price saved for its product. On start a label loads its
 * price, then joins LevelManager's PS list, through which later price changes reach it. The store
 * is the shared source: the label holds text, not a price of its own.
 */
#include "game/core/item_prices.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"

namespace game {

void PriceSetter::start() {
    if (!setprice_txt)
        world().log().error("PriceSetter on '" + object().name() + "' has no setprice_txt label");
    LoadPrice();
    if (LevelManager* lm = LevelManager::Instance.get()) {
        lm->PS.push_back(engine::Handle<PriceSetter>(*this));
    } else {
        world().log().error("PriceSetter on '" + object().name() + "' found no LevelManager");
    }
}

// Polled each frame, since itemName is a plain field that can change without a call here. The
// activeSelf tests limit setActive to real changes.
void PriceSetter::update() {
    if (!setprice_txt) return;
    engine::Object* tag = setprice_txt->object().parent();
    if (!tag) return;
    bool empty = itemName == kNoProduct;
    if (empty && tag->activeSelf()) tag->setActive(false);
    if (!empty && !tag->activeSelf()) tag->setActive(true);
}

void PriceSetter::SetPrice() {
    if (itemName == kNoProduct) return;
    if (LevelManager* lm = LevelManager::Instance.get()) {
        lm->SetPrice(itemName, Type);
    } else {
        world().log().error("PriceSetter on '" + object().name() + "' found no LevelManager");
    }
}

void PriceSetter::LoadPrice() {
    if (!setprice_txt) return;
    if (itemName == kNoProduct) {
        setprice_txt->text = "$0";
        return;
    }
    // A first price is cost x 1.1 as it comes out (3.3000002 for a $24 food crate's unit): the label
    // shows it in cents like every other money text.
    float saved = world().service<engine::Store>().getFloat(keys::priceOf(itemName));
    setprice_txt->text = engine::format::money(saved);
}

// The saved price stays in the store, so the product shows it again once itemName is set and
// LoadPrice runs.
void PriceSetter::PriceToDefault() {
    itemName = std::string(kNoProduct);
    if (setprice_txt) setprice_txt->text = "$0";
}

}  // namespace game
