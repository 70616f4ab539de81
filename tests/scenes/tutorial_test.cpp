// A new game's tutorial played as a player would, through taps, mouse look and walking: every step's
// text changes when the player does what it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/widgets.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "tests/scenes/counter_moves.h"
#include "tests/scenes/shop_player.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

constexpr const char* kTask = "HUD/TaskPanel/TaskText";
constexpr const char* kMainTask = "HUD/MainTaskPanel/TaskText";

struct Player : scenes_testing::ShopPlayer {
    game::BoxDescription* box(const std::string& product) {
        for (auto* b : w->findComponents<game::BoxDescription>())
            if (auto* label = b->object().get<game::WoodenBox>(); label && label->itemName == product)
                return b;
        return nullptr;
    }
    /// Walks up to a piece of mess on the floor and looks at it.
    void faceMess(engine::Object& piece) {
        engine::Vec3 at = piece.position();
        engine::Vec3 from = feet();
        engine::Vec2 away{from.x - at.x, from.z - at.z};
        float d = std::max(0.01f, std::hypot(away.x, away.y));
        walk({{at.x + away.x / d * 1.4f, at.z + away.y / d * 1.4f}});
        lookAt(at);
    }
    void setUpTheShop() {
        EXPECT_TRUE(tap("Panels/SetupTasks/Task0/Buy"));
        EXPECT_TRUE(tap("Panels/SetupTasks/Task1/Name"));
        type("Panels/ShopNameSetUp/NameField/NameInput", "Happy Paws");
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoTab"));
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoField/Right"));
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/Confirm"));
        EXPECT_TRUE(tap("Panels/NewSign/Continue"));
        lookAt(at("Shop/SetupMess/DirtPile0").position());
        EXPECT_TRUE(tap("ActionButtons/CleanPile"));
        lookAt(at("Shop/SetupMess/MuddyFloor0").position());
        EXPECT_TRUE(tap("ActionButtons/Mop", 0.5f));
        walk({{-1.5f, 1.5f}});
        lookAt(at("Shop/SetupMess/TrashBag0").position());
        EXPECT_TRUE(tap("ActionButtons/PickUp"));
        w.run(1, kDt);
        walk({{3, 4.5f}});
        lookAt(at("Shop/Bin").position());
        EXPECT_TRUE(tap("ActionButtons/Bin"));
        w.run(1.5f, kDt);
    }
    void openTheComputer() {
        walk({{1.5f, 3}, {2.5f, 1.3f}, {4.6f, 1.3f}});
        lookAt(at("Shop/Room/ShopComputer").position());
        EXPECT_TRUE(tap("HUD/InteractButton"));
        ASSERT_TRUE(shown("Panels/ComputerScreen"));
    }
    /// From the computer out to the delivery spot, and the box of `product` picked up.
    void fetchTheBox(const std::string& product) {
        game::BoxDescription* b = box(product);
        ASSERT_TRUE(b) << product << " was delivered";
        engine::Vec3 spot = b->object().position();
        walk({{2.5f, 1.3f}, {0, 0.8f}, {0, -1.2f}, {spot.x, spot.z + 1.3f}});
        lookAt(b->object().position() + engine::Vec3{0, 0.2f, 0});
        EXPECT_TRUE(tap("ActionButtons/PickUp"));
        w.run(1, kDt);
    }
    void binTheHeldBox(engine::Vec2 via) {
        walk({via, {5.3f, 6}});
        lookAt(at("Shop/Bin").position());
        EXPECT_TRUE(tap("ActionButtons/Bin"));
        w.run(1.5f, kDt);
    }
};

/// The tutorial from its first step up to the mess after the first stock is binned.
void playUpToTheMess(Player& p) {
    p.setUpTheShop();
    EXPECT_EQ(p.text(kTask), "Open the shop computer");
    p.openTheComputer();
    EXPECT_EQ(p.text(kTask), "Put a Goldfish in the cart");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Tile Goldfish/AddToCart"));
    EXPECT_EQ(p.text(kTask), "Pay for your order");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Cart/Pay"));
    EXPECT_EQ(p.text(kTask), "Wait for the delivery outside the shop");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Close"));
    p.w.run(7, kDt);
    EXPECT_EQ(p.text(kTask), "Pick up the box of Goldfish");

    p.fetchTheBox("Goldfish");
    EXPECT_EQ(p.text(kTask), "Put the Goldfish in the aquarium");
    p.walk({{0, -1.2f}, {0, 1}, {5, 9.8f}});
    p.lookAt(p.at("Shop/Racks/Aquariums").position());
    EXPECT_TRUE(p.tap("ActionButtons/PutOnShelf"));
    p.w.run(1, kDt);
    EXPECT_EQ(p.text(kTask), "Set the price of Goldfish");
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/OK"));
    EXPECT_EQ(p.text(kTask), "Throw the empty box in the bin");
    p.binTheHeldBox({5.3f, 8});
    EXPECT_EQ(p.text(kTask), "Put a crate of Dog Food in the cart");

    p.openTheComputer();
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Tile Dog Food/AddToCart"));
    EXPECT_EQ(p.text(kTask), "Pay for the Dog Food");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Cart/Pay"));
    EXPECT_EQ(p.text(kTask), "When it arrives, fill the food shelf with the Dog Food");
    EXPECT_TRUE(p.tap("Panels/ComputerScreen/Close"));
    p.w.run(7, kDt);
    p.fetchTheBox("Dog Food");
    p.walk({{0, -1.2f}, {0, 1}, {-5.5f, 8.5f}});
    p.lookAt(p.at("Shop/Racks/FoodShelves").position());
    EXPECT_TRUE(p.tap("ActionButtons/PutOnShelf"));
    p.w.run(2.2f, kDt);
    EXPECT_EQ(p.text(kTask), "Set the price of Dog Food");
    EXPECT_TRUE(p.tap("Panels/SetPricePanel/OK"));
    EXPECT_EQ(p.text(kTask), "Throw the empty crate in the bin");
    p.binTheHeldBox({-1, 7});
    EXPECT_EQ(p.text(kTask), "Clean up the mess until the dirt bar is empty");
}

/// The mess wave cleaned and the goals looked at, up to the step that asks for the opening.
void cleanUpAndLookAtTheGoals(Player& p) {
    // The wave comes two seconds later: the garbage cleaned with Use, one piece taken to the bin, and
    // the footprints wiped.
    p.w.run(2.5f, kDt);
    EXPECT_TRUE(p.shown("HUD/DirtLevel"));
    auto garbage = p.w->findComponents<game::ObjCleanFun>();
    std::erase_if(garbage, [](auto* g) { return !g->isGarbage; });
    ASSERT_GE(garbage.size(), 5u);
    auto prints = p.w->findComponents<game::GenericAction>();
    ASSERT_GE(prints.size(), 1u);
    engine::Handle<engine::Object> carried(garbage.front()->object());
    p.faceMess(*carried);
    ASSERT_TRUE(p.shown("HUD/TakeButton"));
    EXPECT_EQ(p.text("HUD/InteractButton/Key/Letter"), "E") << "E cleans the garbage where it lies";
    EXPECT_EQ(p.text("HUD/TakeButton/Key/Letter"), "Q");
    EXPECT_TRUE(p.tap("HUD/TakeButton"));
    p.walk({{5.6f, 6}});
    p.w.run(1.2f, kDt);
    EXPECT_FALSE(carried) << "the bin took the garbage";
    for (size_t i = 1; i < garbage.size(); ++i) {
        engine::Handle<engine::Object> piece(garbage[i]->object());
        p.faceMess(*piece);
        EXPECT_TRUE(p.tap("HUD/InteractButton"));
        p.w.run(2.2f, kDt);
        EXPECT_FALSE(piece) << "garbage " << i << " cleaned";
    }
    for (auto* print : prints) {
        engine::Handle<engine::Object> piece(print->object());
        p.faceMess(*piece);
        EXPECT_TRUE(p.tap("HUD/InteractButton"));
        p.w.run(2.1f, kDt);
        EXPECT_FALSE(piece) << "footprint wiped";
    }
    p.w.run(1.2f, kDt);
    EXPECT_FALSE(p.shown("HUD/DirtLevel")) << "the dirt bar is empty";
    EXPECT_EQ(p.text(kTask), "Look at your goals");
    EXPECT_TRUE(p.tap("HUD/Objectives/ObjectiveButton"));
    EXPECT_EQ(p.text(kTask), "Open the shop at the sign above the door");
}

/// Taps Open / Close at the sign `taps` times and goes behind the counter.
void openAndGoBehindTheCounter(Player& p, int taps = 1) {
    p.walk({{0, 3}});
    p.lookAt(p.at("Shop/OpenCloseSign").position());
    p.w.run(0.5f, kDt);
    for (int i = 0; i < taps; ++i) EXPECT_TRUE(p.tap("ActionButtons/OpenShop"));
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Open"));
    p.walk({{1.5f, 2.4f}, {2.5f, 1.3f}, {3.75f, 1.3f}});
    p.lookAt(p.at("Shop/Room/Counter").position() + engine::Vec3{0, 0.5f, 0});
    EXPECT_TRUE(p.tap("ActionButtons/Checkout"));
    p.w.run(1, kDt);
}

/// Behind the counter until `over(sales)`: the products bagged, cash taken with the change counted
/// out, card totals typed. `each` runs every tenth of a second. Returns the sales made.
int serveUntil(Player& p, const std::function<bool(int)>& over, const std::function<void()>& each = {}) {
    int sales = 0;
    for (int i = 0; i < 3000 && !over(sales); ++i) {
        p.w.run(0.1f, kDt);
        if (each) each();
        if (p.shown("HUD/Objectives/ObjectivePanel")) {
            EXPECT_TRUE(p.tap("HUD/Objectives/ObjectiveButton"));
        }
        for (int slot = 0; slot < 4; ++slot) {
            std::string path = "Shop/CounterTop/FoodCheckout/Slot" + std::to_string(slot);
            if (p.shown(path)) scenes_testing::touch(p, p.at(path));
        }
        if (p.shown("Shop/CounterTop/AnimalCheckout/Goldfish"))
            scenes_testing::touch(p, p.at("Shop/CounterTop/AnimalCheckout/Goldfish"));
        if (engine::Object* money = scenes_testing::heldOut(p)) {
            bool card = money->compareTag("Card");
            scenes_testing::touch(p, *money);
            p.w.run(0.7f, kDt);
            if (card) {
                scenes_testing::typeTotalShown(p);
            } else {
                scenes_testing::giveChangeShown(p);
                EXPECT_TRUE(p.tap("Panels/CounterScreen/ChangePanel/Done"));
            }
            if (p.shown("Panels/CounterScreen/Waiting")) ++sales;
        }
    }
    return sales;
}

/// From the opening to the tutorial's end: the sign (tapped `signTaps` times), the first customer,
/// two sales at the counter. Returns the task texts in the order they showed.
std::vector<std::string> playFromTheOpening(Player& p, int signTaps = 1) {
    openAndGoBehindTheCounter(p, signTaps);
    std::vector<std::string> seen{p.text(kTask)};
    auto record = [&] {
        if (p.text(kTask) != seen.back()) seen.push_back(p.text(kTask));
    };
    serveUntil(
        p, [&](int) { return p.store().has(keys::tuts); }, record);
    record();
    return seen;
}

/// The main chain that follows the tutorial: a rename at the sign, the lights, the power box, the shutter.
void playTheMainChainsFirstSteps(Player& p) {
    p.w.run(0.6f, kDt);
    ASSERT_TRUE(p.shown("HUD/MainTaskPanel"));
    EXPECT_EQ(p.text(kMainTask), "Rename your shop: look at the sign and tap Name shop");
    EXPECT_TRUE(p.tap("ActionButtons/LeaveCounter"));
    p.walk({{2.5f, 1.3f}, {0, 0.8f}, {0, -2.5f}});
    p.lookAt(p.at("Shop/ShopSign").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("ActionButtons/ShopName"));
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/NameTab"));
    ASSERT_TRUE(p.tap("Panels/ShopNameSetUp/NameField/NameInput"));
    for (size_t i = 0; i < std::string("Happy Paws").size(); ++i) {  // the old name erased key by key
        p.input().setKey("Backspace", true);
        p.w.step(1, kDt);
        p.input().setKey("Backspace", false);
        p.w.step(1, kDt);
    }
    p.type("Panels/ShopNameSetUp/NameField/NameInput", "Paws & Claws");
    EXPECT_TRUE(p.tap("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(p.tap("Panels/NewSign/Continue"));
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Turn the lights on at the switch in the front corner");

    p.walk({{0, -1}, {0, 1.2f}, {-6.1f, 1.3f}});
    p.lookAt(p.at("Shop/LightSwitch/Plate").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_FALSE(p.shown("Shop/Lights"));
    EXPECT_TRUE(p.tap("HUD/SwitchButton"));
    EXPECT_TRUE(p.shown("Shop/Lights")) << "the lamps are on";
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Open the power box beside the switch");

    p.lookAt(p.at("Shop/PowerBox/Hinge/Door").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("HUD/PowerBoxButton"));
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Open the storeroom shutter right of the counter");

    p.walk({{-3, 1.3f}, {1.5f, 2.4f}, {2.5f, 1.3f}, {6.8f, 1.3f}});
    p.lookAt(p.at("Shop/StoreroomShutter/Roller/Slats").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    EXPECT_TRUE(p.tap("HUD/ShutterButton"));
    p.w.run(0.6f, kDt);
    EXPECT_GT(p.at("Shop/StoreroomShutter/Roller").localPosition().y, 2) << "rolled up";
    EXPECT_EQ(p.text(kMainTask), "Put a stand kit in the cart on the shop computer");
}

TEST(Tutorial, ANewGameIsPlayedToItsEndAndARestartKeepsTheShop) {
    Player p;
    playUpToTheMess(p);
    cleanUpAndLookAtTheGoals(p);
    EXPECT_FALSE(p.store().has(keys::tuts)) << "the tutorial is not over yet";
    std::vector<std::string> seen = playFromTheOpening(p);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Wait for your first customer", "Go to the counter: a customer is coming to pay",
                        "Serve two customers at the counter", "The shop is yours. Keep it running!"}));
    ASSERT_TRUE(p.store().has(keys::tuts)) << "the finished tutorial is saved";
    p.w.run(2.6f, kDt);
    EXPECT_FALSE(p.shown("HUD/TaskPanel")) << "its panel goes two seconds later";
    playTheMainChainsFirstSteps(p);

    const std::string cash = p.text("HUD/CashPanel/Cash");
    auto stock = [&p](const char* rack) {
        return p.at(std::string("Shop/Racks/") + rack).get<game::ItemsAvailable>();
    };
    const int fish = stock("Aquariums")->occupied, food = stock("FoodShelves")->occupied;
    EXPECT_LT(fish + food, 9) << "two sales took stock";
    p.restart();
    p.w.run(1, kDt);
    EXPECT_FALSE(p.shown("Panels/SetupTasks")) << "no new game";
    EXPECT_EQ(p.text("HUD/CashPanel/Cash"), cash);
    EXPECT_EQ(stock("Aquariums")->occupied, fish);
    EXPECT_EQ(stock("FoodShelves")->occupied, food);
    EXPECT_EQ(p.text("Shop/ShopSign/Name"), "Paws & Claws");
    EXPECT_EQ(p.store().getString(keys::ShopName), "Paws & Claws");
    p.w.run(0.6f, kDt);
    EXPECT_EQ(p.text(kMainTask), "Put a stand kit in the cart on the shop computer")
        << "the main chain resumes";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

// A player who opens the shop before the tutorial asks and serves two customers still plays it to its
// end: the step that asks for two customers served is done at the next sale.
TEST(Tutorial, OpeningTheShopEarlyStillLetsTheTutorialEnd) {
    Player p;
    playUpToTheMess(p);
    openAndGoBehindTheCounter(p);
    EXPECT_EQ(serveUntil(p, [](int sales) { return sales >= 2; }), 2);
    EXPECT_EQ(p.text(kTask), "Clean up the mess until the dirt bar is empty") << "no step is skipped";
    EXPECT_TRUE(p.tap("ActionButtons/LeaveCounter"));
    p.walk({{2.5f, 1.3f}, {1.5f, 2.4f}});
    cleanUpAndLookAtTheGoals(p);
    // The shop is open: the sign closes it and opens it again.
    std::vector<std::string> seen = playFromTheOpening(p, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Wait for your first customer", "Go to the counter: a customer is coming to pay",
                        "Serve two customers at the counter", "The shop is yours. Keep it running!"}));
    EXPECT_TRUE(p.store().has(keys::tuts)) << "the finished tutorial is saved";
    for (const auto& e : p.errors()) ADD_FAILURE() << e;
}

}  // namespace
