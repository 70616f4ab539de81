/*
 * Drives the shop's order screen through button clicks on its tiles, and calls the cart directly
 * where a test needs exact amounts. OrderScreen builds tiles and cart in one scene; a tile's add
 * button puts its name, count and price into a cart line, and Buy turns the lines into a cash
 * charge and delivery orders. The tests then read back texts, ledger, saved values and played
 * clips. Permit and tutorial state takes effect when the screen or tile is switched on, so tests
 * that change it switch the object off and on again.
 */
#include <gtest/gtest.h>

#include "game/ordering/shop_checkout.h"
#include "game/ordering/shop_item_pref.h"
#include "ordering_fixtures.h"

namespace {

using namespace game::testing;
using game::CartItems;
using game::ShopCheckout;
using game::ShopItemPref;

// The three texts must be wired here, because the cart tests read a line's count and price back
// through these fields.
engine::Template cartLineTemplate() {
    return engine::Template("CartLine", [](engine::Object& root) {
        auto& line = root.add<CartItems>();
        line.Name_txt = root.createChild("Name").add<engine::Text>();
        line.Quantity_txt = root.createChild("Quantity").add<engine::Text>();
        line.totalPrice = root.createChild("Total").add<engine::Text>();
    });
}

struct TileSpec {
    std::string name;
    ShopItemPref::ItemCategory category = ShopItemPref::ItemCategory::CageRack;
    // No test stores a value for License9, and a missing key leaves a tile open, so a tile with
    // this default is not held back by a permit.
    ShopItemPref::License li = ShopItemPref::License::License9;
    bool tutorialLock = false;
};

/// The order screen: tiles with their buttons, the cart tagged "Cart", the permit check on the screen.
struct OrderScreen {
    Shop shop;
    engine::Object* screen = nullptr;
    ShopCheckout* cart = nullptr;
    // Filled in the order of the specs, so tiles[i] belongs to specs[i]. The pointers refer to
    // objects living in the world, so declare the world before the OrderScreen.
    std::vector<ShopItemPref*> tiles;

    OrderScreen(engine::testing::World& w, std::vector<TileSpec> specs, bool tutorialDone = true) {
        // The callback fills screen, cart and tiles through captured references. The shop member
        // gets its value only when makeShop returns, so the callback must not read it.
        shop = makeShop(w, tutorialDone, kMorning, [&](engine::World& world) {
            auto& s = world.create("ComputerScreen");
            screen = &s;
            s.add<game::PurchaseCheck>();
            auto& cartObject = s.createChild("Cart");
            cartObject.setTag("Cart");
            cart = &cartObject.add<ShopCheckout>();
            auto& anim = cartObject.add<engine::Animator>();
            anim.addState("Idle", 1, true);
            // TooLittleCashPlaysNoAndChangesNothing expects the animator to be in this state by
            // name, so the two strings must stay equal.
            anim.addState("No", 0.5f);
            cart->anim = anim;
            cart->Item_prefab = cartLineTemplate();
            cart->shop_grid = cartObject.createChild("Lines");
            cart->TotalPrice = cartObject.createChild("Total").add<engine::Text>();
            for (const TileSpec& spec : specs) {
                auto& t = s.createChild("Tile " + spec.name);
                auto& tile = t.add<ShopItemPref>();
                tile.itemName = spec.name;
                tile.category = spec.category;
                tile.li = spec.li;
                // True means locked, despite the field's name: such a tile refuses clicks until
                // the tutorial is done.
                tile.allowtutorial = spec.tutorialLock;
                // Plus must stay a direct child of this group, since the permit test reads the
                // group's visibility through the button's parent.
                auto& group = t.createChild("QuantityGroup");
                tile.MinusBtn = group.createChild("Minus").add<engine::Button>();
                tile.QuantityText = group.createChild("Quantity").add<engine::Text>();
                tile.PlusBtn = group.createChild("Plus").add<engine::Button>();
                tile.AddToBasketBtn = t.createChild("AddToCart").add<engine::Button>();
                tile.NameText = t.createChild("Name").add<engine::Text>();
                tile.PriceText = t.createChild("Price").add<engine::Text>();
                tile.unit = t.createChild("Unit").add<engine::Text>();
                auto& notice = t.createChild("LicenseText");
                // Hidden from the start, so a permit value that changes nothing can be told from
                // one that shows the notice.
                notice.setActive(false);
                tile.LicenseText = notice;
                tiles.push_back(&tile);
            }
        });
        // One frame lets the components start, so a test can read prices and texts right after
        // construction.
        w.step();
    }

    std::vector<game::Order> orders() const { return shop.delivery->OD; }
};

// The result of click is dropped, so a refused press passes silently here; tests that care about
// it call click themselves.
void clickTimes(engine::Handle<engine::Button>& button, int times) {
    for (int i = 0; i < times; ++i) button->click();
}

// The price text follows the count, which starts at 1: $120, then $240 after one plus. The unit
// text divides the price of one box by the units in it, so Dog Food at $24 a crate shows 24 / 8 =
// $3.00.
TEST(OrderTile, ShowsTheCatalogPriceAndTheUnitPrice) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}, {"Dog Food", ShopItemPref::ItemCategory::Food}});
    ShopItemPref& puppy = *s.tiles[0];
    ShopItemPref& food = *s.tiles[1];
    EXPECT_FLOAT_EQ(puppy.pricePerItem, 120);
    EXPECT_EQ(puppy.NameText->text, "Puppy");
    EXPECT_EQ(puppy.PriceText->text, "$120");
    EXPECT_EQ(puppy.unit->text, "$120.00");
    EXPECT_EQ(puppy.QuantityText->text, "1");
    EXPECT_EQ(food.unit->text, "$3.00");  // a food crate holds eight units
    puppy.PlusBtn->click();
    EXPECT_EQ(puppy.PriceText->text, "$240");
}

TEST(OrderTile, PlusStopsAtTenAndMinusAtZero) {
    engine::testing::World w;
    OrderScreen s(w, {{"Kitten"}});
    ShopItemPref& tile = *s.tiles[0];
    // From 1, nine presses reach 10 and the last three change nothing. Of the eleven minus presses
    // below, ten reach 0 and one changes nothing, which makes 12 + 11 = 23 clicks heard.
    clickTimes(tile.PlusBtn, 12);
    EXPECT_EQ(tile.quantity, 10);
    EXPECT_EQ(tile.QuantityText->text, "10");
    clickTimes(tile.MinusBtn, 11);
    EXPECT_EQ(tile.quantity, 0);
    EXPECT_EQ(tile.QuantityText->text, "0");
    // Every press clicks, even one that changes nothing.
    EXPECT_EQ(playedClips(w), std::vector<std::string>(23, "click2"));
}

// A failed lookup is logged during start-up and leaves the tile standing with a price of zero.
TEST(OrderTile, ANameWithoutACatalogRecordHasNoPrice) {
    engine::testing::World w;
    OrderScreen s(w, {{"Unicorn"}});
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no catalog record named 'Unicorn'"));
    EXPECT_EQ(s.tiles[0]->PriceText->text, "$0");
}

// Lines are matched by name. Two plus presses make the tile's count 3, so adding it twice gives 6
// x $120 = $720, and one Kitten at $100 brings the total to $820. Puppy stays at index 0 because a
// repeated add reuses its line.
TEST(Cart, AddingTwiceSumsOneLine) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}, {"Kitten"}});
    ShopItemPref& puppy = *s.tiles[0];
    clickTimes(puppy.PlusBtn, 2);
    puppy.AddToBasketBtn->click();
    s.tiles[1]->AddToBasketBtn->click();
    puppy.AddToBasketBtn->click();
    ASSERT_EQ(s.cart->Items.size(), 2u);
    CartItems& line = *s.cart->Items[0];
    EXPECT_EQ(line.Name_str, "Puppy");
    EXPECT_EQ(line.quantity, 6);
    EXPECT_EQ(line.Quantity_txt->text, "6");
    EXPECT_EQ(line.totalPrice->text, "$720");
    EXPECT_EQ(line.object().parent(), s.cart->shop_grid.get());
    EXPECT_FLOAT_EQ(s.cart->total, 820);
    EXPECT_EQ(s.cart->TotalPrice->text, "$820");
    EXPECT_EQ(puppy.quantity, 3);  // the tile keeps its count
}

// The cart does not filter out a count of zero: the line exists and adds $0 to the total.
TEST(Cart, AddingZeroBoxesMakesALineOfZero) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}});
    s.tiles[0]->MinusBtn->click();
    s.tiles[0]->AddToBasketBtn->click();
    ASSERT_EQ(s.cart->Items.size(), 1u);
    EXPECT_EQ(s.cart->Items[0]->quantity, 0);
    EXPECT_EQ(s.cart->TotalPrice->text, "$0");
}

// The limit of ten belongs to the tile, not to the cart line. Two presses take the line from 10 to
// 12, or $1200; of the fourteen minus presses twelve reach 0 and two do nothing. Reaching zero
// does not remove the line.
TEST(Cart, ALineGoesPastTenAndStopsAtZeroButStays) {
    engine::testing::World w;
    OrderScreen s(w, {{"Kitten"}});
    s.cart->AddItem("Kitten", 10, 100);
    CartItems& line = *s.cart->Items[0];
    line.Plus();
    line.Plus();
    EXPECT_EQ(line.quantity, 12);
    EXPECT_EQ(s.cart->TotalPrice->text, "$1200");
    for (int i = 0; i < 14; ++i) line.Minus();
    EXPECT_EQ(line.quantity, 0);
    EXPECT_EQ(s.cart->Items.size(), 1u);
    EXPECT_EQ(line.totalPrice->text, "$0");
    EXPECT_FLOAT_EQ(s.cart->total, 0);
}

TEST(Cart, PayingExactlyTheCashLeavesZeroAndOrdersEveryLine) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}, {"Dog Food", ShopItemPref::ItemCategory::Food}});
    s.cart->AddItem("Puppy", 2, 120);
    s.cart->AddItem("Dog Food", 3, 24);
    // 2 x 120 + 3 x 24 = 312, so the cash equals the total and the purchase must still go through.
    s.shop.ledger->cashMoney = 312;
    s.cart->Buy();
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, 0);
    EXPECT_EQ(s.shop.ledger->Cash->text, "$0");
    // The default of -1 tells a saved balance of 0 from a key that was never written.
    EXPECT_FLOAT_EQ(store(w).getFloat("Cash", -1), 0);
    EXPECT_EQ(s.orders(), (std::vector<game::Order>{{2, "Puppy"}, {3, "Dog Food"}}));
    EXPECT_TRUE(s.cart->Items.empty());
    EXPECT_FLOAT_EQ(s.cart->total, 0);
    EXPECT_EQ(s.cart->TotalPrice->text, "$0");
    // The Items list empties at once, but the line objects are checked after a frame, when their
    // destruction has taken effect.
    w.step();
    EXPECT_TRUE(s.cart->shop_grid->children().empty());

    // Paying again at once charges nothing and orders nothing.
    s.shop.ledger->cashMoney = 50;
    s.cart->Buy();
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, 50);
    EXPECT_EQ(s.orders().size(), 2u);
}

TEST(Cart, AnEmptyCartChargesAndOrdersNothing) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}});
    s.shop.ledger->cashMoney = 40;
    // A text the cart would not write itself shows that Buy leaves the total label alone when
    // there are no lines.
    s.cart->TotalPrice->text = "as the scene left it";
    s.cart->Buy();
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, 40);
    EXPECT_TRUE(s.orders().empty());
    EXPECT_EQ(s.cart->TotalPrice->text, "as the scene left it");
    EXPECT_TRUE(playedClips(w).empty());
}

TEST(Cart, TooLittleCashPlaysNoAndChangesNothing) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}});
    s.cart->AddItem("Puppy", 2, 120);
    // One cent short of 2 x 120 = 240.
    s.shop.ledger->cashMoney = 239.99f;
    s.cart->Buy();
    EXPECT_EQ(s.cart->anim->currentState(), "No");
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, 239.99f);
    // The missing key shows that a refused purchase does not save the balance either.
    EXPECT_FALSE(store(w).has("Cash"));
    EXPECT_EQ(s.cart->Items.size(), 1u);
    EXPECT_FLOAT_EQ(s.cart->total, 240);
    EXPECT_TRUE(s.orders().empty());
}

TEST(Cart, ClearRemovesEveryLine) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy"}});
    s.cart->AddItem("Puppy", 2, 120);
    s.cart->AddItem("Kitten", 1, 100);
    s.cart->Clear();
    w.step();
    EXPECT_TRUE(s.cart->Items.empty());
    EXPECT_EQ(s.cart->TotalPrice->text, "$0");
    EXPECT_TRUE(s.cart->shop_grid->children().empty());
    // A single clip, from Clear: calling AddItem directly plays nothing.
    EXPECT_EQ(playedClips(w), std::vector<std::string>{"click2"});
}

TEST(OrderTile, PermitFlagsLockOrOpenTheTileWhenTheScreenOpens) {
    struct Case {
        const char* value;  // nullptr: no key
        bool open;          // quantity group and add button shown
        bool notice;
    };
    // The scene shows the tile open with its notice hidden; 2 is not a flag and changes nothing.
    for (const Case c : {Case{nullptr, true, false}, Case{"1", true, false}, Case{"0", false, true},
                         Case{"2", true, false}}) {
        // A new world for each case keeps a stored permit from leaking into the next one.
        engine::testing::World w;
        OrderScreen s(w, {{"Puppy", ShopItemPref::ItemCategory::CageRack, ShopItemPref::License::License2}});
        ShopItemPref& tile = *s.tiles[0];
        if (c.value) store(w).setInt("License2", std::stoi(c.value));
        // The stored value has no effect until the screen is switched on again, so this pair
        // stands for closing and reopening it.
        s.screen->setActive(false);
        s.screen->setActive(true);
        const char* name = c.value ? c.value : "missing";
        EXPECT_EQ(tile.PlusBtn->object().parent()->activeSelf(), c.open) << name;
        EXPECT_EQ(tile.AddToBasketBtn->object().activeSelf(), c.open) << name;
        EXPECT_EQ(tile.LicenseText->activeSelf(), c.notice) << name;
    }
}

TEST(OrderTile, APermitBoughtLaterOpensTheTileAtTheNextOpening) {
    engine::testing::World w;
    OrderScreen s(w, {{"Puppy", ShopItemPref::ItemCategory::CageRack, ShopItemPref::License::License1}});
    ShopItemPref& tile = *s.tiles[0];
    store(w).setInt("License1", 0);
    s.screen->setActive(false);
    s.screen->setActive(true);
    EXPECT_TRUE(tile.LicenseText->activeSelf());
    store(w).setInt("License1", 1);
    EXPECT_TRUE(tile.LicenseText->activeSelf());  // not while the screen stays open
    s.screen->setActive(false);
    s.screen->setActive(true);
    EXPECT_FALSE(tile.LicenseText->activeSelf());
    EXPECT_TRUE(tile.AddToBasketBtn->object().activeSelf());
}

// The Kitten tile has no lock and accepts its click in the same unfinished tutorial, which shows
// that the refusal comes from the tile's own flag.
TEST(OrderTile, ATutorialLockHoldsUntilTheTutorialIsDone) {
    engine::testing::World w;
    OrderScreen s(
        w,
        {{"Puppy", ShopItemPref::ItemCategory::CageRack, ShopItemPref::License::License9, true}, {"Kitten"}},
        false);
    ShopItemPref& locked = *s.tiles[0];
    EXPECT_FALSE(locked.PlusBtn->click());
    EXPECT_FALSE(locked.AddToBasketBtn->click());
    EXPECT_TRUE(s.cart->Items.empty());
    EXPECT_TRUE(s.tiles[1]->AddToBasketBtn->click());
    store(w).setInt("tuts", 1);
    // Switching the tile itself off and on is enough to make it read the tutorial state again; the
    // screen stays open.
    locked.object().setActive(false);
    locked.object().setActive(true);
    EXPECT_TRUE(locked.AddToBasketBtn->click());
    EXPECT_EQ(s.cart->Items.size(), 2u);
}

}  // namespace
