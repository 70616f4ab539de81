// The shop's door from both sides and the supplies board by it, as a player meets them: walking up,
// reading what shows, tapping the buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "game/stocking/interact_door.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

// Each test moves the player with walk, gives the scene two steps to react, then checks what is
// shown. The door test must buy the shop first, because the door button stays hidden until then.
struct ByTheDoor : ::testing::Test, scenes_testing::ShopPlayer {
    // Floor points as x and z: the street is on the negative z side of the door, the shop on the
    // positive.
    static constexpr engine::Vec2 kInside{0, 0.6f}, kOutside{0, -0.6f}, kAway{0, 3};

    /// How far the first leaf stands turned, in degrees: 0 closed.
    float swing() {
        // A leaf can turn either way, so angles past 180 are folded back before the sign is
        // dropped: 270 becomes -90 and reads as 90, the same as a turn to 90.
        float y = at("Shop/ShopDoor/DoorLeaf1").localEulerAngles().y;
        return std::abs(y > 180 ? y - 360 : y);
    }
    int state() { return at("Shop/ShopDoor").get<game::Door>()->state; }
    // Walks out to the purchase point and leaves the player on the street, so callers must walk
    // back to the door before using it.
    void buyTheShop() {
        walk({{0, -1.2f}, {3.5f, -2.8f}});
        w.run(1.2f, kDt);
        ASSERT_TRUE(tap("Panels/PurchasePanel/Yes"));
        w.run(1.6f, kDt);
    }
    void tapDoor() {
        ASSERT_TRUE(tap("ActionButtons/ShopDoor"));
        w.run(1, kDt);  // the leaves swing out their clip
    }
};

TEST_F(ByTheDoor, OnceBoughtItOpensAwayFromTheSideThePlayerStandsOn) {
    walk({kInside});
    w.step(2);
    EXPECT_FALSE(shown("ActionButtons/ShopDoor")) << "not the player's door before the shop is bought";
    buyTheShop();

    walk({kOutside});
    w.step(2);
    ASSERT_TRUE(shown("ActionButtons/ShopDoor"));
    EXPECT_EQ(text("ActionButtons/ShopDoor/Label"), "Door");
    tapDoor();
    EXPECT_EQ(state(), game::Door::kOpenB) << "from the street it swings into the shop";
    EXPECT_GT(swing(), 80.f);
    // The same button closes an open door, so the inside half of the test starts from a closed
    // one.
    tapDoor();
    EXPECT_EQ(state(), game::Door::kClosed);
    EXPECT_LT(swing(), 1.f);

    walk({kInside});
    w.step(2);
    ASSERT_TRUE(shown("ActionButtons/ShopDoor"));
    tapDoor();
    EXPECT_EQ(state(), game::Door::kOpenA) << "from inside it swings out to the street";
    EXPECT_GT(swing(), 80.f);

    walk({kAway});
    w.step(2);
    EXPECT_FALSE(shown("ActionButtons/ShopDoor")) << "away from the door the button goes";
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(ByTheDoor, TheSuppliesBoardLightsUpWithEachFoodLinesStockAsThePlayerNears) {
    EXPECT_TRUE(shown("Shop/SuppliesBoard/Title"));
    EXPECT_FALSE(shown("Shop/SuppliesBoard/Screen"));
    walk({{-3.4f, 1.4f}});
    w.step(2);
    ASSERT_TRUE(shown("Shop/SuppliesBoard/Screen"));
    const char* names[] = {"Dog Food", "Cat Food", "Bird Seed", "Fish Flakes"};
    for (int i = 0; i < 4; ++i) {
        // Rows are matched by index, so the order of names matters: Resource2 must read Bird Seed.
        std::string row = "Shop/SuppliesBoard/Screen/Resource" + std::to_string(i);
        EXPECT_EQ(text(row + "/Name"), names[i]);
        EXPECT_EQ(text(row + "/Amount"), "0");
    }
    walk({kAway});
    w.step(2);
    EXPECT_FALSE(shown("Shop/SuppliesBoard/Screen"));
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
