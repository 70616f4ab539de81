#pragma once
// A new game's tutorial as a player plays it, for the scene tests: the set-up, the first orders
// fetched, shelved, priced and binned, the mess wave cleaned and the goals looked at, up to the step
// that asks for the opening; every step's text is checked as it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/stocking/box_description.h"
#include "game/stocking/wooden_box.h"
#include "tests/scenes/shop_player.h"

namespace scenes_testing {

inline constexpr const char* kTask = "HUD/TaskPanel/TaskText";

struct TutorialPlayer : ShopPlayer {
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

/// The tutorial, once the shop is set up, from its first step up to the mess after the first stock is
/// binned.
inline void playUpToTheMess(TutorialPlayer& p) {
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
inline void cleanUpAndLookAtTheGoals(TutorialPlayer& p) {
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
inline void openAndGoBehindTheCounter(TutorialPlayer& p, int taps = 1) {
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

}  // namespace scenes_testing
