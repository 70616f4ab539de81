#pragma once
// The order screen's cart: one line per product with its box count and line total, the grand total,
// and the pay button that takes the total from the cash and turns every line into a pending order.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/ui/widgets.h"

namespace game {

class ShopCheckout;

/// One cart line, identified by its order name.
class CartItems : public engine::Component {
public:
    engine::Handle<ShopCheckout> SC;
    float unitprice = 0;  ///< price of one box
    int quantity = 0;
    std::string Name_str;
    engine::Handle<engine::Text> Name_txt, Quantity_txt, totalPrice;

    ENGINE_INSPECT(CartItems, SC, unitprice, quantity, Name_str, Name_txt, Quantity_txt, totalPrice)
    ENGINE_METHODS(CartItems, TextUpdate, Plus, Minus)

    void TextUpdate();
    void Plus();   ///< no upper limit
    void Minus();  ///< stops at 0; the line stays in the cart

private:
    void setInCart();
};

class ShopCheckout : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;  ///< plays "No" when the cash does not cover the total
    float total = 0;
    engine::Template Item_prefab;  ///< one cart line; its root carries a CartItems
    engine::Handle<engine::Object> shop_grid;
    engine::Handle<engine::Text> TotalPrice;
    std::vector<engine::Handle<CartItems>> Items;  ///< in the order first added

    ENGINE_INSPECT(ShopCheckout, anim, total, Item_prefab, shop_grid, TotalPrice, Items)
    ENGINE_METHODS(ShopCheckout, Check, Clear, Buy)

    CartItems* Check(const std::string& Name);
    /// Adds Quantity boxes to the product's line, making the line when there is none.
    void AddItem(const std::string& Name, int Quantity, float unitPrice);
    /// Sets the product's line to Quantity boxes; `hi` is not used.
    void AddItem(const std::string& Name, int Quantity, float unitPrice, int hi);
    void Clear();
    void Buy();

    static constexpr int kClearClick = 2;

private:
    void addOrSet(const std::string& Name, int Quantity, float unitPrice, bool add);
    CartItems* makeLine();
    void refreshTotal();
};

}  // namespace game
