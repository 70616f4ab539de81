/*
 * Drives the order tiles and the permit check across them. A tile takes its price from the catalog
 * at start, and its count stays its own until AddtoBasketFun() sends it to the cart. Two locks
 * work separately: the tutorial lock makes the buttons unresponsive and is set when a tile is
 * enabled, while the permit lock hides them and is set when PurchaseCheck is enabled.
 */
#include "game/ordering/shop_item_pref.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/ordering/shop_checkout.h"

namespace game {

std::string licenseKey(ShopItemPref::License li) {
    // The enum counts from 0 and the keys from 1, so value 8 gives "License9".
    return "License" + std::to_string(static_cast<int>(li) + 1);
}

ShopCheckout* findCart(engine::World& world) {
    engine::Object* tagged = world.findWithTag("Cart");
    ShopCheckout* cart = tagged ? tagged->get<ShopCheckout>() : nullptr;
    if (!cart) world.log().error("no ShopCheckout on an object tagged 'Cart'");
    return cart;
}

void ShopItemPref::start() {
    if (NameText) NameText->text = itemName;
    auto self = engine::Handle<ShopItemPref>(*this);
    if (PlusBtn) PlusBtn->onClick.addListener(self, &ShopItemPref::PlusFun);
    if (MinusBtn) MinusBtn->onClick.addListener(self, &ShopItemPref::MinusFun);
    if (AddToBasketBtn) AddToBasketBtn->onClick.addListener(self, &ShopItemPref::AddtoBasketFun);

    GameManager* gm = GameManager::instance.get();
    if (const GameManager::ItemData* record = gm ? gm->findByDeliveryName(itemName) : nullptr) {
        pricePerItem = record->Price;
    } else {
        world().log().error("no catalog record named '" + itemName + "' for an order tile");
    }
    // Affects the unit label only: a food crate priced 40 shows $5.00 per unit, while the cart is
    // still given 40.
    const float unitPrice = category == ItemCategory::Food ? pricePerItem * kFoodUnitShare : pricePerItem;
    if (unit) unit->text = "$" + engine::format::fixed2(unitPrice);
    UpdateUI();
}

void ShopItemPref::TutorialSetUp() {
    // The key's presence is what counts, not its value.
    const bool respond = !allowtutorial || world().service<engine::Store>().has(keys::tuts);
    for (auto* button : {PlusBtn.get(), MinusBtn.get(), AddToBasketBtn.get()})
        if (button) button->interactable = respond;
}

// Only stores the flag; the buttons follow at the next TutorialSetUp().
void ShopItemPref::AllowTuts(int all) { allowtutorial = all != 0; }

void ShopItemPref::Check() {
    auto& store = world().service<engine::Store>();
    const std::string key = licenseKey(li);
    // With no key, or a value other than 0 and 1, the tile stays as it is.
    if (!store.has(key)) return;
    const int owned = store.getInt(key);
    if (owned != 0 && owned != 1) return;
    // Hiding the plus button's parent hides everything beneath it as well.
    engine::Object* quantityGroup = PlusBtn ? PlusBtn->object().parent() : nullptr;
    if (quantityGroup) quantityGroup->setActive(owned == 1);
    if (AddToBasketBtn) AddToBasketBtn->object().setActive(owned == 1);
    if (LicenseText) LicenseText->setActive(owned == 0);
}

void ShopItemPref::UpdateUI() {
    if (PriceText)
        PriceText->text = "$" + engine::format::general(pricePerItem * static_cast<float>(quantity));
    if (QuantityText) QuantityText->text = engine::format::integer(quantity);
}

void ShopItemPref::PlusFun() {
    // The limit holds for the tile's count, not for the cart line: adding 10 twice gives a line of
    // 20.
    if (quantity < kMaxQuantity) {
        ++quantity;
        UpdateUI();
    }
    playClickSound(world(), kPlusMinusClick);
}

void ShopItemPref::MinusFun() {
    if (quantity > 0) {
        --quantity;
        UpdateUI();
    }
    playClickSound(world(), kPlusMinusClick);
}

void ShopItemPref::AddtoBasketFun() {
    if (!SC) SC = findCart(world());
    if (SC) SC->AddItem(itemName, quantity, pricePerItem);
    playClickSound(world(), kAddClick);
}

void PurchaseCheck::awake() {
    // Emptied first, so tiles already listed in the inspector do not appear twice.
    SIP.clear();
    for (ShopItemPref* tile : object().getAllInChildren<ShopItemPref>(true)) SIP.emplace_back(*tile);
}

void PurchaseCheck::onEnable() {
    for (auto& tile : SIP)
        if (tile) tile->Check();
}

}  // namespace game
