// A new stand for a running shop, played through the player's look, walk and taps: a food shelf kit
// and a crate of dog food bought on the shop computer, the kit carried in and set up on its space,
// the crate handed over to the new shelf, and the stocked shelf still there after a restart.
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "tests/scenes/shop_player.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

constexpr const char* kSpace = "Shop/StandSpaces/FoodShelfSpace1";
constexpr const char* kShelf = "Shop/StandSpaces/FoodShelfSpace1/Stand/FoodShelfSpace1Rack";

struct StandKit : ::testing::Test, scenes_testing::ShopPlayer {
    game::ItemsAvailable& shelf() { return *at(kShelf).get<game::ItemsAvailable>(); }

    /// The newest shipment box with this product's label.
    engine::Object* box(const std::string& product) {
        engine::Object* found = nullptr;
        for (auto* b : w->findComponents<game::BoxDescription>())
            if (auto* label = b->object().get<game::WoodenBox>(); label && label->itemName == product)
                found = &b->object();
        return found;
    }
    /// Out of the door to the box and picks it up.
    void fetch(engine::Object& b) {
        engine::Vec3 at = b.position();
        walk({{0, 1}, {0, -1.2f}, {at.x, at.z + 1.3f}});
        lookAt(b.position() + engine::Vec3{0, 0.2f, 0});
        ASSERT_TRUE(tap("ActionButtons/PickUp"));
        w.run(1, kDt);
        ASSERT_TRUE(shown("ActionButtons/Throw") || shown("ActionButtons/OpenBox")) << "the box is held";
    }
    /// Back in through the door to stand in front of the stand space.
    void inFrontOfTheSpace() {
        engine::Vec3 space = at(kSpace).position();
        walk({{0, -1.2f}, {0, 1}, {space.x, space.z - 2.2f}});
    }
};

TEST_F(StandKit, AKitBoughtCarriedAndSetUpTakesACrateOfItsKindAndStaysStockedAfterARestart) {
    // Yesterday's shop, as the game saved it: set up, the tutorial done, money in the till.
    store().setInt(keys::tuts, 1);
    store().setInt(keys::purchase, 1);
    store().setString(keys::ShopName, "Happy Paws");
    store().setInt(keys::Logo, 1);
    store().setFloat(keys::Cash, 1000);
    restart();
    w.run(0.5f, kDt);
    EXPECT_FALSE(shown(kSpace + std::string("/Stand"))) << "no stand on the space yet";

    // Buy the kit and a crate of dog food.
    walk({{1.5f, 3}, {2.5f, 1.3f}, {4.6f, 1.3f}});
    lookAt(at("Shop/Room/ShopComputer").position());
    ASSERT_TRUE(tap("HUD/InteractButton"));
    ASSERT_TRUE(shown("Panels/ComputerScreen"));
    EXPECT_TRUE(tap("Panels/ComputerScreen/Tile Food Shelf Kit/AddToCart"));
    EXPECT_TRUE(tap("Panels/ComputerScreen/Tile Dog Food/AddToCart"));
    EXPECT_TRUE(tap("Panels/ComputerScreen/Cart/Pay"));
    EXPECT_EQ(text("HUD/CashPanel/Cash"), "$776");
    EXPECT_TRUE(tap("Panels/ComputerScreen/Close"));

    // The kit arrives after a minute: carried in, opened and set up on the first food shelf space.
    w.run(61, kDt);
    engine::Object* kit = box("Food Shelf Kit");
    ASSERT_NE(kit, nullptr);
    fetch(*kit);
    ASSERT_TRUE(shown("ActionButtons/OpenBox"));
    EXPECT_TRUE(tap("ActionButtons/OpenBox"));
    w.run(0.5f, kDt);
    inFrontOfTheSpace();
    lookAt(at(kSpace).position() + engine::Vec3{0, 0.9f, 0});
    ASSERT_TRUE(shown("ActionButtons/SetUpStand"));
    EXPECT_TRUE(tap("ActionButtons/SetUpStand"));
    w.run(0.5f, kDt);
    EXPECT_TRUE(shown(kSpace + std::string("/Stand")));
    EXPECT_EQ(store().getInt("FoodShelfSpace1placed"), 1);
    EXPECT_EQ(shelf().Max_Spaces, 4) << "the new shelf has its slots";

    // The crate follows 75 s after the kit; its units go onto the new shelf.
    w.run(76, kDt);
    engine::Object* crate = box("Dog Food");
    ASSERT_NE(crate, nullptr);
    fetch(*crate);
    inFrontOfTheSpace();
    lookAt(at(kShelf).position());
    ASSERT_TRUE(shown("ActionButtons/PutOnShelf"));
    EXPECT_TRUE(tap("ActionButtons/PutOnShelf"));
    w.run(2, kDt);
    EXPECT_EQ(shelf().occupied, 4) << "four slots, four units";
    EXPECT_EQ(shelf().ItemName, "Dog Food");
    int crateNumber = crate->get<game::BoxDescription>()->instanceNo;
    EXPECT_EQ(store().getInt(keys::join(crateNumber, keys::BPlacesFilled)), 4) << "the crate keeps the rest";

    restart();
    w.run(1, kDt);
    EXPECT_TRUE(shown(kSpace + std::string("/Stand"))) << "the stand is still set up";
    game::ItemsAvailable& again = shelf();
    EXPECT_EQ(again.ItemName, "Dog Food");
    EXPECT_EQ(again.occupied, 4);
    ASSERT_EQ(again.items.size(), 4u) << "the units stand on the shelf";
    for (size_t i = 0; i < again.items.size(); ++i)
        EXPECT_EQ(again.items[i]->parent(), again.Pos_list[i].get()) << "unit " << i << " in its slot";
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
