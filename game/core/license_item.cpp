/*
 * Sells permits for cash and remembers ownership as a flag in the store under each permit's Name.
 * Purchased charges the LevelManager's cash, writes 1 and updates the display; LicenseItemCheck
 * goes the other way, from the stored flag to the purchased field and the Owned marker.
 * LicenseChecker gathers the permits below its object on waking and has the unowned ones reread
 * their flags whenever it is enabled.
 */
#include "game/core/license_item.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"

namespace game {

namespace {
constexpr int kPriceLabel = 0, kBuyButton = 1;
}  // namespace

void LicenseItem::start() {
    engine::Object* label = object().child(kPriceLabel);
    if (engine::Text* price = label ? label->get<engine::Text>() : nullptr) {
        price->text = "$" + engine::format::general(PurchaseAmount);
    } else {
        world().log().error("permit '" + Name + "' has no price label as its first child");
    }
    if (engine::Object* lockChild = LockImage ? LockImage->child(0) : nullptr)
        Unlock_txt = engine::Handle<engine::Text>(lockChild->get<engine::Text>());
    engine::Object* buy = object().child(kBuyButton);
    if (engine::Button* button = buy ? buy->get<engine::Button>() : nullptr) {
        button->onClick.addListener(engine::Handle<LicenseItem>(*this), &LicenseItem::Purchased);
    } else {
        world().log().error("permit '" + Name + "' has no buy button as its second child");
    }
    // A permit already marked purchased is written to the store first, because LicenseItemCheck
    // overwrites the field from the flag and a missing or 0 flag would turn it back to unowned.
    if (purchased) {
        world().service<engine::Store>().setInt(Name, 1);
        LicenseItemCheck();
    }
}

void LicenseItem::Check() {
    if (!purchased) LicenseItemCheck();
}

void LicenseItem::LicenseItemCheck() {
    auto& store = world().service<engine::Store>();
    if (!store.has(Name)) {
        store.setInt(Name, 0);
        showOwned(false);
        return;
    }
    switch (store.getInt(Name)) {
        case 1:
            showOwned(true);
            break;
        case 0:
            showOwned(false);
            break;
        default:
            break;  // not a flag the game writes: the display stays as it was
    }
}

void LicenseItem::showOwned(bool owned) {
    purchased = owned;
    if (Owned) Owned->setActive(owned);
}

void LicenseItem::Purchased() {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm) {
        world().log().error("no LevelManager to pay permit '" + Name + "' from");
        return;
    }
    // The price may equal the cash: 500 buys a 500 permit and leaves 0. As a negated comparison it
    // also refuses when either amount is not a number.
    if (!(lm->cashMoney >= PurchaseAmount)) return;
    lm->cashMoney -= PurchaseAmount;
    lm->UpdateCash();
    world().service<engine::Store>().setInt(Name, 1);
    showOwned(true);
}

void LicenseChecker::awake() {
    LI.clear();
    for (LicenseItem* item : object().getAllInChildren<LicenseItem>(true)) LI.emplace_back(*item);
}

void LicenseChecker::onEnable() {
    for (auto& item : LI)
        if (item) item->Check();
}

}  // namespace game
