/*
 * Keeps the cart's lines, its total and the payment. Product tiles and the lines' own buttons both
 * end in addOrSet(): tiles add boxes, while a line's plus and minus set a count they have already
 * changed. Each change rewrites the line's texts and sums the total again. Buy() checks that total
 * against the cash, takes it, books it as supplies cost, hands the lines over as orders and
 * empties the cart.
 */
#include "game/ordering/shop_checkout.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "game/core/level_manager.h"
#include "game/core/sound_manager.h"
#include "game/ordering/purchase_manager.h"
#include "game/ordering/shop_item_pref.h"
#include "game/ordering/supplies_cost.h"

namespace game {

namespace {
std::string dollars(float v) { return "$" + engine::format::general(v); }
}  // namespace

// ---- a line ------------------------------------------------------------------------------------

void CartItems::TextUpdate() {
    if (Name_txt) Name_txt->text = Name_str;
    if (Quantity_txt) Quantity_txt->text = engine::format::integer(quantity);
    if (totalPrice) totalPrice->text = dollars(unitprice * static_cast<float>(quantity));
}

void CartItems::Plus() {
    ++quantity;
    setInCart();
}

void CartItems::Minus() {
    if (quantity <= 0) return;
    --quantity;
    setInCart();
}

void CartItems::setInCart() {
    if (!SC) SC = findCart(world());
    // The fourth argument selects the overload that sets the count. After a plus from 3 to 4 the
    // line stays at 4; the adding overload would make it 8.
    if (SC) SC->AddItem(Name_str, quantity, unitprice, 1);
    TextUpdate();
}

// ---- the cart ----------------------------------------------------------------------------------

CartItems* ShopCheckout::Check(const std::string& Name) {
    for (auto& line : Items)
        if (line && line->Name_str == Name) return line.get();
    return nullptr;
}

void ShopCheckout::AddItem(const std::string& Name, int Quantity, float unitPrice) {
    addOrSet(Name, Quantity, unitPrice, true);
}

void ShopCheckout::AddItem(const std::string& Name, int Quantity, float unitPrice, int /*hi*/) {
    addOrSet(Name, Quantity, unitPrice, false);
}

void ShopCheckout::addOrSet(const std::string& Name, int Quantity, float unitPrice, bool add) {
    CartItems* line = Check(Name);
    if (line) {
        // With 2 boxes in the line, adding 3 gives 5 and setting 3 gives 3. An existing line keeps
        // its unit price; `unitPrice` counts only for a new one.
        line->quantity = add ? line->quantity + Quantity : Quantity;
    } else {
        line = makeLine();
        if (!line) return;
        line->Name_str = Name;
        line->quantity = Quantity;
        line->unitprice = unitPrice;
    }
    line->TextUpdate();
    refreshTotal();
}

CartItems* ShopCheckout::makeLine() {
    if (!Item_prefab || !shop_grid) {
        world().log().error("the cart has no line template or no grid to put lines in");
        return nullptr;
    }
    engine::Object& copy = world().instantiate(Item_prefab, shop_grid->position(), engine::Quat::identity());
    copy.setParent(shop_grid.get(), true);
    // Reset after the parenting, so the line has scale one relative to the grid.
    copy.setLocalScale(engine::Vec3::one());
    CartItems* line = copy.get<CartItems>();
    if (!line) {
        world().log().error("the cart line template '" + Item_prefab.name() + "' has no CartItems");
        world().destroy(copy);
        return nullptr;
    }
    // Listed only once its CartItems is known, so a failed copy never enters the cart.
    Items.emplace_back(*line);
    return line;
}

void ShopCheckout::refreshTotal() {
    // Summed from scratch, so no rounding error builds up over many changes: 2 boxes at 40 and 3
    // at 15 give 125.
    total = 0;
    for (auto& line : Items)
        if (line) total += line->unitprice * static_cast<float>(line->quantity);
    if (TotalPrice) TotalPrice->text = dollars(total);
}

void ShopCheckout::Clear() {
    // The objects go before the list does; with the handles cleared first, the lines would stay on
    // the grid.
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
        if (*it) world().destroy((*it)->object());
    Items.clear();
    total = 0;
    if (TotalPrice) TotalPrice->text = "$0";
    playClickSound(world(), kClearClick);
}

void ShopCheckout::Buy() {
    LevelManager* lm = LevelManager::Instance.get();
    PurchaseManager* pm = PurchaseManager::instance.get();
    if (!lm || (!pm && !Items.empty())) {
        // Nothing is charged for orders that no one would deliver.
        world().log().error(!lm ? "no LevelManager to pay the cart from"
                                : "no PurchaseManager to take the paid orders");
        return;
    }
    // Cash equal to the total is enough.
    if (lm->cashMoney < total) {
        if (anim) anim->play("No");
        return;
    }
    // Taken before AddOrders(), which saves the payment and the queue together.
    lm->cashMoney -= total;
    addSuppliesCost(world(), total);
    lm->UpdateCash();
    // `pm` can be null only with an empty cart, so this return also guards the call below.
    if (Items.empty()) return;
    std::vector<Order> orders;
    for (auto& line : Items)
        if (line) orders.emplace_back(line->quantity, line->Name_str);
    pm->AddOrders(orders);
    Clear();
}

}  // namespace game
