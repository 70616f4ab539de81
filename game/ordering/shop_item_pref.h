#pragma once
// The order screen's product tiles: a box count with plus and minus, an add-to-cart button, a price
// from the catalog, a lock while the product line's permit is missing and one during the tutorial.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/ordering/shop_checkout.h"
#include "game/stocking/wooden_box.h"

namespace game {

class ShopItemPref : public engine::Component {
public:
    /// The order catalog's categories, shared with the boxes' labels; only Food changes the unit label.
    using ItemCategory = game::ItemCategory;
    /// A permit; the member's name is its saved-state key ("License1" .. "License9").
    enum class License {
        License1 = 0,
        License2,
        License3,
        License4,
        License5,
        License6,
        License7,
        License8,
        License9
    };

    bool allowtutorial = false;  ///< locked until the tutorial is finished
    ItemCategory category = ItemCategory::Food;
    License li = License::License1;
    std::string itemName;  ///< the delivery template's name of a catalog record
    int quantity = 1;
    float pricePerItem = 0;
    engine::Handle<engine::Text> PriceText;
    engine::Handle<engine::Text> unit;
    engine::Handle<engine::Text> QuantityText;
    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Object> LicenseText;  ///< the notice shown while the permit is missing
    engine::Handle<ShopCheckout> SC;
    engine::Handle<engine::Button> PlusBtn, MinusBtn, AddToBasketBtn;

    ENGINE_INSPECT(ShopItemPref, allowtutorial, category, li, itemName, quantity, pricePerItem, PriceText,
                   unit, QuantityText, NameText, LicenseText, SC, PlusBtn, MinusBtn, AddToBasketBtn)
    ENGINE_METHODS(ShopItemPref, TutorialSetUp, AllowTuts, Check, UpdateUI, PlusFun, MinusFun, AddtoBasketFun)

    void TutorialSetUp();
    void AllowTuts(int all);
    void Check();
    void UpdateUI();
    void PlusFun();
    void MinusFun();
    void AddtoBasketFun();

    static constexpr int kMaxQuantity = 10;
    static constexpr float kFoodUnitShare = 0.125f;  // a food crate holds 8 units
    static constexpr int kPlusMinusClick = 2;
    static constexpr int kAddClick = 1;

protected:
    void start() override;
    void onEnable() override { TutorialSetUp(); }
};

/// "License1" .. "License9".
std::string licenseKey(ShopItemPref::License li);

/// The cart of the order screen: the ShopCheckout on the object tagged "Cart", or null with an error.
ShopCheckout* findCart(engine::World& world);

/// On the order screen: re-applies the permit locks of every tile each time the screen opens.
class PurchaseCheck : public engine::Component {
public:
    std::vector<engine::Handle<ShopItemPref>> SIP;
    ENGINE_INSPECT(PurchaseCheck, SIP)

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
