// The shop building for sale at its purchase point on the street, bought as a player would: walking
// into the point's volume, reading the typed offer, tapping the confirm button; and what a restart keeps.
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct PurchasePoint : ::testing::Test, scenes_testing::ShopPlayer {
    void walkIn() { walk({{0, 0.8f}, {0, -1.2f}, {3.5f, -2.8f}}); }
    bool doorInteracts() {
        for (auto* leaf : {"Shop/ShopDoor/DoorLeaf1", "Shop/ShopDoor/DoorLeaf2"})
            if (at(leaf).tag() != "Interact") return false;
        return true;
    }
};

TEST_F(PurchasePoint, WalkingInOffersTheShopAndConfirmingBuysItForGood) {
    EXPECT_TRUE(shown("Shop/PriceBoard"));
    EXPECT_EQ(text("Shop/PriceBoard"), "For sale: 100 coins");
    EXPECT_FALSE(doorInteracts());
    walkIn();
    ASSERT_TRUE(shown("Panels/PurchasePanel"));
    EXPECT_TRUE(shown("Panels/PurchasePanel/Yes"));
    EXPECT_FALSE(shown("Panels/PurchasePanel/GetMoney"));
    w.run(1.6f, kDt);
    EXPECT_EQ(text("Panels/PurchasePanel/Text"), "Buy this pet shop for 100 coins?");

    // Out on the street while the offer types, and back in: the offer starts over.
    walk({{3.5f, -5}});
    EXPECT_FALSE(shown("Panels/PurchasePanel"));
    walk({{3.5f, -2.8f}});
    ASSERT_TRUE(shown("Panels/PurchasePanel"));
    w.run(1.6f, kDt);

    EXPECT_TRUE(tap("Panels/PurchasePanel/Yes"));
    EXPECT_FALSE(shown("Panels/PurchasePanel"));
    EXPECT_FALSE(shown("Shop/PriceBoard"));
    EXPECT_TRUE(doorInteracts());
    w.run(1.6f, kDt);
    EXPECT_FALSE(shown("Shop/PurchasePoint"));
    walk({{3.5f, -5}, {3.5f, -2.8f}});
    EXPECT_FALSE(shown("Panels/PurchasePanel")) << "bought once, never offered again";

    store().setInt(game::keys::tuts, 1);  // as the tutorial's last step saves it: a restart keeps the shop
    restart();
    w.run(1, kDt);
    EXPECT_FALSE(shown("Shop/PriceBoard"));
    EXPECT_FALSE(shown("Shop/PurchasePoint"));
    EXPECT_TRUE(doorInteracts());
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
