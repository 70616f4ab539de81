/*
 * Follows a stand kit from the opened box to a stand that is set up, or back to a closed box when
 * it is thrown. Opening hides the box, shows the model in the hand and offers free spaces by
 * switching on their ghost and collision box. Looking at an offered space brings up the place
 * button, and placing saves a flag under the space's name, which is read again at start. The last
 * test checks the overlap probe on its own.
 */
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/stocking/hub_fixture.h"

namespace game {
namespace {

using testing::shown;
using testing::store;

/// A stand space: child 0 the real stand, child 1 the ghost, a collision box the look ray finds.
Available& makeSpace(engine::World& w, const std::string& name, engine::Vec3 at) {
    // The scope holds back waking until the tag, the collision box and the children are in place.
    engine::World::BuildScope scope(w);
    auto& o = w.create(name);
    o.setTag("Rack");
    o.setPosition(at);
    auto& box = o.add<engine::BoxCollider>();
    box.size = {1.4f, 1.8f, 0.7f};
    // A space starts out not offered: its box is off, so the look ray passes, and both children
    // are hidden.
    box.setEnabled(false);
    auto& available = o.add<Available>();
    o.createChild("Stand").setActive(false);
    o.createChild("Ghost").setActive(false);
    return available;
}

// The members are initialised in the order written, and that order matters: the hub needs the
// world, and od refers into the hub. The pointers stay null until build() runs.
struct StandPlacing : ::testing::Test {
    engine::testing::World tw;
    testing::Hub h{tw.world()};
    ObjectDetection& od = *h.od;
    Available* first = nullptr;
    Available* second = nullptr;
    engine::Object* inHand = nullptr;

    // Separate from the constructor so that a test can write saved flags first, or leave the kit
    // without an entry by not calling it.
    void build() {
        first = &makeSpace(tw.world(), "CageSpace1", {-1.5f, 0.9f, 4});
        second = &makeSpace(tw.world(), "CageSpace2", {1.5f, 0.9f, 4});
        {
            engine::World::BuildScope scope(tw.world());
            inHand = &h.eye->createChild("Cage Rack Kit InHand");
            inHand->setActive(false);
        }
        // The entry is found by the kit's name, so it must equal the name of the box that openKit
        // carries.
        od.things.push_back({"Cage Rack Kit", {*first, *second}, *inHand});
    }
    // Ghost and collision box must both be on: one shows the space, the other lets the look ray
    // hit it.
    bool offered(Available& a) {
        return a.object().child(1)->activeSelf() && a.object().get<engine::BoxCollider>()->enabled();
    }
    bool meshesShown(BoxDescription& box) { return box.object().get<engine::Shape>()->enabled(); }
    /// Carries the kit and opens it; the placing begins one frame later.
    BoxDescription& openKit(int number) {
        BoxDescription& kit = h.box("Cage Rack Kit", {0, 1.2f, 2.5f}, number);
        h.carry(kit.object());
        EXPECT_TRUE(shown(od.Open_btn));
        od.Open();
        EXPECT_TRUE(kit.Opened);
        EXPECT_TRUE(kit.object().get<engine::Animator>()->isInState("Play"));
        h.step(1);
        return kit;
    }
};

TEST_F(StandPlacing, AFreshGameSavesEveryFlagAsZero) {
    build();
    h.step(1);
    // The default of -1 tells a saved 0 from a flag that was never written.
    EXPECT_EQ(store(tw).getInt("CageSpace1placed", -1), 0);
    EXPECT_EQ(store(tw).getInt("CageSpace2placed", -1), 0);
    EXPECT_FALSE(first->purchased);
}

TEST_F(StandPlacing, BeforeTheTutorialIsDoneOnlyTheFirstSpaceIsOfferedAndPlacingSetsTheStandUpForGood) {
    build();
    BoxDescription& kit = openKit(3);
    EXPECT_FALSE(meshesShown(kit));
    EXPECT_TRUE(inHand->activeSelf());
    EXPECT_TRUE(offered(*first));
    EXPECT_FALSE(offered(*second));

    h.aim(first->object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.PlaceRack_btn));
    EXPECT_FALSE(shown(od.itemthrow_btn));
    // No frame runs between the click and the checks below, so placing has to do all of this at
    // once.
    od.PlaceRack_btn->click();  // bound to PlaceRack at start
    EXPECT_EQ(store(tw).getInt("CageSpace1placed"), 1);
    EXPECT_TRUE(first->purchased);
    EXPECT_TRUE(first->object().child(0)->activeSelf());
    EXPECT_FALSE(offered(*first));
    EXPECT_FALSE(inHand->activeSelf());
    EXPECT_FALSE(shown(od.PlaceRack_btn));
    EXPECT_FALSE(shown(od.itemthrow_btn));
    EXPECT_EQ(store(tw).getInt("3Bavailable"), 0);  // the kit box is used up
    h.step(5);
    EXPECT_FALSE(meshesShown(kit));  // and stays, invisible, in the hand
    EXPECT_EQ(kit.object().parent(), h.hold);
    EXPECT_EQ(od.target(), nullptr);
}

TEST_F(StandPlacing, AfterTheTutorialEveryFreeSpaceIsOfferedButATakenOneNeverAgain) {
    // Both flags are written before the spaces exist, as the saved state is read when they start.
    store(tw).setInt(keys::tuts, 1);
    store(tw).setInt("CageSpace1placed", 1);
    build();
    h.step(1);
    EXPECT_TRUE(first->purchased);
    EXPECT_TRUE(first->object().child(0)->activeSelf());  // a placed stand is back at start
    openKit(4);
    EXPECT_FALSE(offered(*first));
    EXPECT_TRUE(offered(*second));
}

TEST_F(StandPlacing, ThrowingAnOpenedKitCancelsThePlacingAndBringsTheBoxBack) {
    build();
    BoxDescription& kit = openKit(5);
    ASSERT_TRUE(offered(*first));
    od.ItemThrow();
    EXPECT_FALSE(offered(*first));
    EXPECT_FALSE(inHand->activeSelf());
    EXPECT_TRUE(meshesShown(kit));
    EXPECT_TRUE(kit.object().get<engine::Animator>()->isInState("lol"));
    // The flag is 1 because the kit can still be used; placing it would have left 0.
    EXPECT_EQ(store(tw).getInt("5Bavailable"), 1);
    EXPECT_EQ(kit.object().parent(), nullptr);
    EXPECT_EQ(store(tw).getInt("CageSpace1placed"), 0);
    // Looking about finds no space to place on any more.
    h.aim(first->object().position());
    h.step(1);
    EXPECT_FALSE(shown(od.PlaceRack_btn));
}

TEST_F(StandPlacing, OpeningAKitWithoutAThingsEntryLogsItAndPlacesNothing) {
    // build() is not called, so the list of kits is empty and the name cannot be found.
    BoxDescription& kit = h.box("Cage Rack Kit", {0, 1.2f, 2.5f}, 6);
    h.carry(kit.object());
    od.Open();
    h.step(1);
    EXPECT_TRUE(tw.log().contains(engine::LogLevel::Error, "no stand kit named 'Cage Rack Kit'"));
    EXPECT_FALSE(od.RackDetect);
}

TEST(StandCollisionDetection, TurnsRedAtTheFirstOverlapNotTaggedGround) {
    engine::testing::World w;
    StandCollisionDetection* probe;
    // Both pointers are declared outside the scope below, which must end before the world is
    // stepped.
    engine::Object* wall;
    {
        engine::World::BuildScope scope(w.world());
        auto& ground = w->create("Ground");
        ground.setTag("ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<engine::BoxCollider>().size = {10, 1, 10};
        auto& o = w->create("Probe");
        o.setPosition({0, 0.4f, 0});
        o.setLocalScale({1, 1, 1});
        probe = &o.add<StandCollisionDetection>();
        wall = &w->create("Wall");
        wall->setPosition({5, 0.5f, 0});
        wall->add<engine::BoxCollider>().size = {0.2f, 1, 1};
    }
    w.step(3);
    EXPECT_TRUE(probe->green);  // only the ground
    // Now the wall, 0.2 thick, spans x 0.3 to 0.5 and overlaps the probe; at x 5 it spans 4.9 to
    // 5.1 and is well clear.
    wall->setPosition({0.4f, 0.5f, 0});
    w.step(3);
    EXPECT_FALSE(probe->green);
    // Moving the wall away again shows that red is not kept once the overlap ends.
    wall->setPosition({5, 0.5f, 0});
    w.step(3);
    EXPECT_TRUE(probe->green);
}

}  // namespace
}  // namespace game
