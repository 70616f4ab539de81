/*
 * Builds a clothes display in code and checks what it shows, stores, charges and logs while units
 * are hung and sold. Each test sets fields on the display first and then steps the world, because
 * the start-up work reads placesFilled and ClothesType to choose the models shown and the values
 * saved. Calls such as ClothesPurchasing and Lerp change the count at once, while the models
 * travel over the following frames. That is why counts are checked right after a call and models
 * only after more time has run. The last test does the same for a single shirt flying into a box.
 */
#include "game/stocking/hanger_display.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/stocking/box_decorations.h"
#include "game/stocking/box_description.h"

namespace game {
namespace {

/// A display with `hangers` hangers; each hanger's first child carries a HangerManager and two
/// models (child 0 and child 1), hidden.
struct Display {
    engine::testing::World w;
    ItemDescription* d = nullptr;
    engine::Object* hand = nullptr;
    std::vector<engine::Object*> models;  // model 1 of each hanger

    explicit Display(int hangers) {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("Display");
        d = &o.add<ItemDescription>();
        // The instance number is the prefix of each store key checked below, for example
        // "7PlacesFilled".
        d->instanceNo = 7;
        d->SetPrice = 2.5f;
        for (int i = 0; i < hangers; ++i) {
            auto& hanger = w->create("Hanger" + std::to_string(i));
            hanger.setPosition({static_cast<float>(i), 1, 0});
            auto& first = hanger.createChild("Rail");
            first.add<HangerManager>();
            // Both models start inactive, so one found active later was switched on by the
            // display.
            for (int m = 0; m < 2; ++m) first.createChild("Model" + std::to_string(m)).setActive(false);
            models.push_back(first.child(1));
            d->Hangers.emplace_back(hanger);
        }
        // Three units in front of hanger 0, which leaves sold models a real distance to fly.
        hand = &w->create("Hand");
        hand->setPosition({0, 1, 3});
    }
    engine::Store& store() { return w->service<engine::Store>(); }
};

TEST(ItemDescription, ShowsItsHungUnitsAtStartAndSavesItsRecord) {
    Display s(3);
    s.d->placesFilled = 2;
    s.d->ClothesType = 1;
    s.w.step();
    EXPECT_TRUE(s.models[0]->activeSelf());
    EXPECT_TRUE(s.models[1]->activeSelf());
    EXPECT_FALSE(s.models[2]->activeSelf());
    EXPECT_EQ(s.store().getInt("7PlacesFilled"), 2);
    EXPECT_EQ(s.store().getInt("7ShelfType"), 7);
    EXPECT_EQ(s.store().getInt("7ClothesType"), 1);
    EXPECT_FLOAT_EQ(s.store().getFloat("7SetPrice"), 2.5f);
}

TEST(ItemDescription, SellingMoreThanHangsEmptiesItResetsTheModelAndChargesForAllAskedFor) {
    Display s(3);
    s.d->placesFilled = 2;
    s.d->ClothesType = 1;
    s.w.step();
    EXPECT_TRUE(s.d->ClothesAvailableCheck(2));
    // Two units hang, so asking for 2 is still allowed and 3 is the first amount refused.
    EXPECT_FALSE(s.d->ClothesAvailableCheck(3));
    // The charge follows the amount asked for: 3 x 2.5 = 7.5, although only two units hang.
    EXPECT_FLOAT_EQ(s.d->ClothesPurchasing(3, *s.hand), 7.5f);
    EXPECT_EQ(s.d->placesFilled, 0);
    EXPECT_EQ(s.d->ClothesType, -1);
    // The reset to -1 reaches the store within the purchase call itself; no step runs in between.
    EXPECT_EQ(s.store().getInt("7ClothesType"), -1);
    // The sold models fly into the hand and are put away at their hangers again.
    s.w.run(1);
    EXPECT_FALSE(s.models[0]->activeSelf());
    // Rail and model have no offset of their own, so home is the position of hanger 0. Position
    // and scale must both be restored, or the next unit shown there would appear misplaced or at
    // the wrong size.
    EXPECT_EQ(s.models[0]->position(), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(s.models[0]->localScale(), engine::Vec3::one());
}

TEST(ItemDescription, HangingFillsTheNextHangerUntilEveryOneIsUsed) {
    Display s(1);
    s.d->ClothesType = 0;
    s.w.step();
    engine::Object* shirt;
    engine::Object* hop;
    {
        engine::World::BuildScope scope(s.w.world());
        shirt = &s.w->create("Shirt");
        shirt->setPosition({0, 1, 4});
        hop = &s.w->create("Hop");
        // The waypoint lies halfway between shirt (z 4) and hanger (z 0) and one unit higher than
        // both.
        hop->setPosition({0, 2, 2});
    }
    // The handle turns false once the shirt is destroyed, which the raw pointer could not show.
    engine::Handle<engine::Object> flying(*shirt);
    EXPECT_TRUE(s.d->CheckPlaces());
    s.d->Lerp(*shirt, *hop);
    // The place is taken when the flight starts, so a second unit cannot claim the same hanger
    // while the first is in the air.
    EXPECT_EQ(s.d->placesFilled, 1);
    EXPECT_FALSE(s.d->CheckPlaces());
    s.w.run(2);
    EXPECT_FALSE(flying);  // the shirt became the hanger's model
    EXPECT_TRUE(s.d->Hangers[0]->child(0)->child(0)->activeSelf());
    s.d->Lerp(*hop, *hop);  // no hanger left: nothing happens
    EXPECT_EQ(s.d->placesFilled, 1);
}

TEST(ItemDescription, AddStopsAtCapacityWithItsMessage) {
    Display s(1);
    // With a capacity of 0 the very first Add is refused, even though a hanger is free.
    s.d->maxcapacity = 0;
    s.w.step();
    s.d->Add();
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Info, "Nopt enough Space"));
    EXPECT_EQ(s.d->placesFilled, 0);
}

TEST(ItemDescription, AHangerWithoutItsManagerIsReportedAndSkipped) {
    Display s(1);
    s.w.step();
    // Only the component is destroyed; hanger and rail stay. The step after it lets the removal
    // take effect before Lerp looks for the manager.
    s.w.world().destroy(*s.d->Hangers[0]->child(0)->get<HangerManager>());
    s.w.step();
    s.d->Lerp(*s.hand, *s.hand);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "has no HangerManager"));
    EXPECT_EQ(s.d->placesFilled, 0);
}

TEST(ShirtScript, FliesOntoItsPlaceAndTheTenthClosesTheBoxForPhysics) {
    engine::testing::World w;
    BoxDescription* box;
    ShirtScript* shirt;
    {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("Box");
        box = &o.add<BoxDescription>();
        // The collider starts disabled and the body kinematic, so the opposite values at the end
        // come from the tenth shirt's arrival.
        o.add<engine::BoxCollider>().setEnabled(false);
        o.add<engine::RigidBody>().isKinematic = true;
        for (int i = 0; i < 10; ++i) {
            auto& place = o.createChild("Place" + std::to_string(i));
            place.setLocalPosition({0.1f * i, 0.5f, 0});
            box->clothes->emplace_back(place.add<ItemIDs>());
        }
        shirt = &w.spawn<ShirtScript>("Shirt");
    }
    // The order matters: PlayToBox names the box and the place, and MoveToBox then flies there.
    // Index 9 is the last of the ten places.
    shirt->PlayToBox(*box, 9);
    shirt->MoveToBox();
    w.step(10);
    EXPECT_EQ(shirt->object().parent(), &(*box->clothes)[9]->object());
    EXPECT_EQ(shirt->object().position(), (*box->clothes)[9]->object().position());
    EXPECT_TRUE(box->object().get<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(box->object().get<engine::RigidBody>()->isKinematic);
    // The places run from 0 to 9, so 12 is out of range and must be reported instead of used.
    shirt->PlayToBox(*box, 12);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "has no unit place 12"));
}

}  // namespace
}  // namespace game
