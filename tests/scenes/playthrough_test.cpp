// The shop's first day played as a player would: taps on the screen through the UI's hit testing,
// looking with the mouse axes and walking with the movement axes, from an empty data folder to a
// stocked, priced shelf, and what a restart of the game keeps of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/input/input.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "scenes/scenes.h"
#include "tests/scenes/shop_player.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

struct Player : scenes_testing::ShopPlayer {
    /// The shipment boxes in the shop: the ones with a label (a new shop's trash bag has none).
    std::vector<game::BoxDescription*> boxes() {
        std::vector<game::BoxDescription*> out;
        for (auto* b : w->findComponents<game::BoxDescription>())
            if (b->object().get<game::WoodenBox>()) out.push_back(b);
        return out;
    }
    game::BoxDescription* box(const std::string& product) {
        for (auto* b : boxes())
            if (auto* label = b->object().get<game::WoodenBox>(); label && label->itemName == product)
                return b;
        return nullptr;
    }
};

/// The first day from an empty data folder to both boxes on their racks and priced.
void playTheFirstDay(Player& p) {
    EXPECT_TRUE(p.shown("Panels/SetupTasks")) << "a new game shows its set-up tasks";
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), "$1500");

    // Buy the fittings.
    EXPECT_TRUE(p.tap("Panels/SetupTasks/Task0/Buy"));
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), "$500");

    // Name the shop and pick a logo.
    EXPECT_TRUE(p.tap("Panels/SetupTasks/Task1/Name"));
    ASSERT_TRUE(p.shown("Panels/ShopNameSetUp/NameField"));
    p.type("Panels/ShopNameSetUp/NameField/NameInput", "Happy Paws");
    EXPECT_EQ(p.text("Shop/ShopSign/Name"), "Happy Paws") << "the sign shows the name while it is typed";
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/LogoTab"));
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/LogoField/Right"));
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(p.tap("Panels/NewSign/Continue"));
    EXPECT_EQ(p.store().getString(keys::ShopName), "Happy Paws");
    EXPECT_EQ(p.store().getInt(keys::Logo), 1);

    // The dirt pile at the door cleaned, the dirty floor mopped and the trash bag binned.
    EXPECT_TRUE(p.shown("Panels/SetupTasks"));
    p.lookAt(p.at("Shop/SetupMess/DirtPile0").position());
    EXPECT_TRUE(p.tap("ActionButtons/CleanPile"));
    p.lookAt(p.at("Shop/SetupMess/MuddyFloor0").position());
    EXPECT_TRUE(p.tap("ActionButtons/Mop", 0.5f));
    p.walk({{-1.5f, 1.5f}});
    p.lookAt(p.at("Shop/SetupMess/TrashBag0").position());
    EXPECT_TRUE(p.tap("ActionButtons/PickUp"));
    p.w.run(1, kDt);
    p.walk({{3, 4.5f}});
    p.lookAt(p.at("Shop/Bin").position());
    EXPECT_TRUE(p.tap("ActionButtons/Bin"));
    p.w.run(1.5f, kDt);
    for (int task : {2, 3, 4}) EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[task], 1) << task;
    EXPECT_FALSE(p.shown("Panels/SetupTasks"));
    EXPECT_EQ(p.text("HUD/TaskPanel/TaskText"), "Open the shop computer");

    // Walk round the counter to the shop computer and open it.
    p.walk({{1.5f, 3}, {2.5f, 1.3f}, {4.6f, 1.3f}});
    p.lookAt(p.at("Shop/Room/ShopComputer").position());
    EXPECT_TRUE(p.tap("HUD/InteractButton"));
    ASSERT_TRUE(p.shown("Panels/ComputerScreen"));
    EXPECT_EQ(p.text("HUD/TaskPanel/TaskText"), "Put a Goldfish in the cart")
        << "the tutorial's first step is done";

    // A crate of dog food and a goldfish into the cart, and pay.
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Tile Dog Food/AddToCart"));
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Tile Goldfish/AddToCart"));
    EXPECT_EQ(p.text("Panels/ComputerScreen/Cart/Total"), "$32");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Cart/Pay"));
    EXPECT_TRUE(p.shown("Panels/ComputerScreen/Cart/OrderPaid"));
    EXPECT_EQ(p.text("Panels/ComputerScreen/Cart/OrderPaid"), "Paid $32: on its way");
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), "$468");
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::Cash), 468);
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Close"));
    EXPECT_FALSE(p.shown("Panels/ComputerScreen"));

    // The countdown, then each order's box at the third delivery spot: the second lands on the first.
    // The cargo zone round the delivery spots lights up while boxes wait in it.
    auto cargoZoneLit = [&p] { return p.at("Shop/CargoZone").get<engine::Outline>()->enabled(); };
    EXPECT_TRUE(p.shown("HUD/DeliveryTimer"));
    EXPECT_FALSE(cargoZoneLit());
    p.w.run(11, kDt);
    EXPECT_EQ(p.boxes().size(), 2u);
    EXPECT_TRUE(cargoZoneLit());
    engine::Vec3 spot = p.at("Shop/DeliverySpots/Spot3").position();
    game::BoxDescription* fish = p.box("Goldfish");
    game::BoxDescription* food = p.box("Dog Food");
    ASSERT_TRUE(fish && food);
    for (auto* b : {fish, food}) EXPECT_LT(engine::distance(b->object().position(), spot), 1.f);

    // Out of the door to the boxes; the goldfish box on top first.
    p.walk({{0, 0.8f}, {0, -1.2f}, {spot.x, spot.z + 1.3f}});
    p.lookAt(fish->object().position() + engine::Vec3{0, 0.2f, 0});
    EXPECT_TRUE(p.shown("ActionButtons/PickUp"));
    EXPECT_EQ(p.text("ActionButtons/BoxInfo/Content/Name"), "Goldfish");
    EXPECT_EQ(p.text("ActionButtons/BoxInfo/Content/Count"), "1");
    EXPECT_TRUE(p.tap("ActionButtons/PickUp"));
    p.w.run(1, kDt);
    EXPECT_TRUE(p.shown("ActionButtons/Throw")) << "the box is held";

    // In to the aquariums; the fish goes in and the price panel opens with the suggested price.
    p.walk({{0, -1.2f}, {0, 1}, {5, 9.8f}});
    EXPECT_TRUE(cargoZoneLit()) << "the dog food still waits";
    p.lookAt(p.at("Shop/Racks/Aquariums").position());
    ASSERT_TRUE(p.shown("ActionButtons/PutOnShelf"));
    EXPECT_TRUE(p.tap("ActionButtons/PutOnShelf"));
    p.w.run(1, kDt);
    EXPECT_EQ(p.store().getInt("0Aquariumsoccupied"), 1);
    EXPECT_EQ(p.store().getString("0AquariumsItemName"), "Goldfish");
    ASSERT_TRUE(p.shown("Panels/SetPricePanel"));
    EXPECT_EQ(p.text("Panels/SetPricePanel/ProductName"), "Goldfish");
    EXPECT_EQ(p.text("Panels/SetPricePanel/Price"), "$8.80");
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/OK"));
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::priceOf("Goldfish")), 8.8f);

    // The empty box goes in the bin.
    p.walk({{5.3f, 6}});
    p.lookAt(p.at("Shop/Bin").position());
    ASSERT_TRUE(p.shown("ActionButtons/Bin"));
    EXPECT_TRUE(p.tap("ActionButtons/Bin"));
    p.w.run(1.5f, kDt);
    EXPECT_EQ(p.boxes().size(), 1u) << "the binned box is gone";

    // Back out for the dog food crate, in to the food shelves, and the units handed over.
    p.walk({{0, 1}, {0, -1.2f}, {spot.x, spot.z + 1.3f}});
    p.lookAt(food->object().position() + engine::Vec3{0, 0.2f, 0});
    EXPECT_EQ(p.text("ActionButtons/BoxInfo/Content/Name"), "Dog Food");
    EXPECT_EQ(p.text("ActionButtons/BoxInfo/Content/Count"), "8");
    EXPECT_TRUE(p.tap("ActionButtons/PickUp"));
    p.w.run(1, kDt);
    p.walk({{0, -1.2f}, {0, 1}, {-5.5f, 8.5f}});
    EXPECT_FALSE(cargoZoneLit()) << "nothing waits outside";
    p.lookAt(p.at("Shop/Racks/FoodShelves").position());
    ASSERT_TRUE(p.shown("ActionButtons/PutOnShelf"));
    EXPECT_TRUE(p.tap("ActionButtons/PutOnShelf"));
    p.w.run(2.2f, kDt);
    EXPECT_EQ(p.store().getInt("0FoodShelvesoccupied"), 8);
    EXPECT_EQ(p.store().getString("0FoodShelvesItemName"), "Dog Food");
    EXPECT_EQ(p.store().getInt("1BPlacesFilled"), 0) << "the crate is empty";

    // Two steps up from the suggested price of a unit (a crate of eight at $24).
    ASSERT_TRUE(p.shown("Panels/SetPricePanel"));
    EXPECT_EQ(p.text("Panels/SetPricePanel/ProductName"), "Dog Food");
    EXPECT_EQ(p.text("Panels/SetPricePanel/Price"), "$3.30");
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/Plus"));
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/Plus"));
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/OK"));
    EXPECT_FALSE(p.shown("Panels/SetPricePanel"));
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::priceOf("Dog Food")), 3.5f);
    EXPECT_EQ(p.text("Shop/Racks/FoodShelves/PriceTag/PriceText"), "$3.5");
    EXPECT_EQ(p.text("Shop/Racks/Aquariums/PriceTag/PriceText"), "$8.8");
}

/// What a player finds on the HUD and the racks at the end of the day, and again after a restart.
void expectTheDaysShop(Player& p) {
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), "$468");
    EXPECT_EQ(p.text("HUD/Day"), "Monday");
    EXPECT_EQ(p.text("HUD/Level/LevelText"), "1");
    EXPECT_EQ(p.text("HUD/EnergyPanel/Energy"), "100");
    EXPECT_EQ(p.text("Shop/ShopSign/Name"), "Happy Paws");
    EXPECT_EQ(p.at("Shop/ShopSign/Logo").get<engine::Image>()->picture.name, "logo-paw");
    EXPECT_EQ(p.text("Shop/Racks/FoodShelves/PriceTag/PriceText"), "$3.5");
    EXPECT_EQ(p.text("Shop/Racks/Aquariums/PriceTag/PriceText"), "$8.8");
    for (auto [rack, product, units] :
         {std::tuple{"FoodShelves", "Dog Food", 8}, {"Aquariums", "Goldfish", 1}}) {
        SCOPED_TRACE(rack);
        auto* stock = p.at(std::string("Shop/Racks/") + rack).get<game::ItemsAvailable>();
        EXPECT_EQ(stock->ItemName, product);
        EXPECT_EQ(stock->occupied, units);
        ASSERT_EQ(stock->items.size(), static_cast<size_t>(units)) << "the units stand on the rack";
        for (size_t i = 0; i < stock->items.size(); ++i)
            EXPECT_EQ(stock->items[i]->parent(), stock->Pos_list[i].get()) << "unit " << i << " in its slot";
    }
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::Cash), 468);
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::priceOf("Dog Food")), 3.5f);
    EXPECT_FLOAT_EQ(p.store().getFloat(keys::priceOf("Goldfish")), 8.8f);
    EXPECT_EQ(p.store().getInt(keys::TotalCBoxes), 2);
}

TEST(Playthrough, TheFirstDayFromAnEmptyDataFolder) {
    Player p;
    playTheFirstDay(p);
    expectTheDaysShop(p);
    EXPECT_FALSE(p.shown("HUD/DeliveryTimer")) << "nothing more is on its way";
    EXPECT_EQ(p.store().getInt("2Bavailable", -1), 0) << "the binned box is not kept";
    EXPECT_EQ(p.store().getInt("1Bavailable", -1), 1) << "the empty crate still lies in the shop";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

TEST(Playthrough, ARestartDuringTheTutorialStartsTheShopAgain) {
    Player p;
    playTheFirstDay(p);
    p.restart();  // "tuts" is missing: the set-up erases the store
    p.w.run(1, kDt);
    EXPECT_TRUE(p.shown("Panels/SetupTasks"));
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), "$1500");
    EXPECT_FALSE(p.store().has(keys::ShopName));
    EXPECT_FALSE(p.store().has(keys::priceOf("Dog Food")));
    EXPECT_FALSE(p.store().has(keys::TotalCBoxes));
    EXPECT_TRUE(p.boxes().empty()) << "no saved box comes back";
    for (const char* rack : {"FoodShelves", "Aquariums"}) {
        auto* stock = p.at(std::string("Shop/Racks/") + rack).get<game::ItemsAvailable>();
        EXPECT_EQ(stock->occupied, 0) << rack;
        EXPECT_TRUE(stock->items.empty()) << rack;
    }
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

TEST(Playthrough, AFinishedTutorialKeepsTheShopThroughARestart) {
    Player p;
    playTheFirstDay(p);
    p.store().setInt(keys::tuts, 1);  // as the tutorial's last step saves it
    p.restart();
    p.w.run(1, kDt);  // saved boxes come back one every 0.2 s
    EXPECT_FALSE(p.shown("Panels/SetupTasks")) << "the set-up was done";
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[0], 1) << "the fittings are bought";
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[1], 1) << "the shop is named";
    expectTheDaysShop(p);
    EXPECT_EQ(game::LogoNameHandler::instance->currentindex, 1) << "the chosen logo";
    auto boxes = p.boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the empty crate, not the binned box";
    EXPECT_EQ(boxes[0]->object().get<game::WoodenBox>()->itemName, "Dog Food");
    EXPECT_TRUE(boxes[0]->clothes->empty()) << "the crate comes back empty";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

}  // namespace
