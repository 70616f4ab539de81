// The delivery scenery on small stages: a parachute load over a few landing spots, a vehicle with its
// volume, enter button and load spots, a belt of two meshes, and a cargo zone that items enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/testing/test_world.h"
#include "game/ordering/cargo_checker.h"
#include "game/ordering/parachute_on_main.h"
#include "game/ordering/ship_belt.h"
#include "game/ordering/vehicle.h"

namespace game {
namespace {

using engine::Vec3;

// ---- The parachute drop -----------------------------------------------------------------------

constexpr Vec3 kSky{0, 30, 0}, kGround{0, 1, 0};

// A parachute over a row of landing spots. Tests vary the seed to get different drops, and the
// number of spots to get either a fixed or a varying crate count.
struct Drop {
    engine::testing::World w;
    ParachuteOnMain* chute = nullptr;
    engine::Object* load = nullptr;

    Drop(int spots, uint64_t seed) : w(seed) {
        // The chute is spawned before its points, load and prefab are set, so keep all of that
        // wiring inside this scope.
        engine::World::BuildScope scope(w.world());
        chute = &w.spawn<ParachuteOnMain>("Parachute");
        for (int i = 0; i < spots; ++i) {
            auto& spot = w->create("Spot" + std::to_string(i));
            // Spots stand 2 apart along x, so two crates share a place only if they share a spot.
            // The common z of 5 lets a test see that a crate stands on the row and not at the
            // origin.
            spot.setPosition({static_cast<float>(i) * 2, 0, 5});
            chute->woodenBoxSpawnPoints.emplace_back(spot);
        }
        auto& start = w->create("Start");
        start.setPosition(kSky);
        auto& end = w->create("End");
        end.setPosition(kGround);
        chute->startingPoint = start;
        chute->endingPoint = end;
        load = &w->create("Load");
        chute->objectToMove = *load;
        // The tag is how crates() finds what was dropped, so a prefab without it would look like
        // an empty drop.
        chute->woodenBoxPrefab =
            engine::Template("WoodenBox", [](engine::Object& root) { root.setTag("Crate"); });
    }
    std::vector<engine::Object*> crates() { return w->findAllWithTag("Crate"); }
    // The landing spots the crates stand on, each once; a doubled spot shows as a smaller set.
    std::set<std::tuple<float, float, float>> cratePlaces() {
        std::set<std::tuple<float, float, float>> out;
        for (engine::Object* c : crates()) out.insert({c->position().x, c->position().y, c->position().z});
        return out;
    }
    // Enabling starts a flight from the top, so switching off and on serves as a restart both
    // after a landing and in mid-air.
    void reenable() {
        chute->setEnabled(false);
        chute->setEnabled(true);
    }
};

TEST(ParachuteDrop, LandsAtTheEndAndPutsOneCratePerFreeSpotNeverTwoOnOne) {
    struct Case {
        int spots;
        uint64_t seed;
    };
    // Fewer spots than the smallest drop: every spot gets one crate and the rest are skipped; with
    // spots to spare the drop is 5 to 14 crates, each on its own spot.
    for (Case c : {Case{0, 1}, Case{3, 1}, Case{3, 7}, Case{20, 1}, Case{20, 2}, Case{20, 3}, Case{20, 9}}) {
        SCOPED_TRACE("spots " + std::to_string(c.spots) + ", seed " + std::to_string(c.seed));
        Drop d(c.spots, c.seed);
        // Halfway through the flight the load must lie strictly between its two points; after 1.6
        // seconds more, 3.1 in all, it must have landed.
        d.w.run(1.5f);
        EXPECT_TRUE(d.load->activeSelf());
        EXPECT_LT(d.load->position().y, kSky.y);
        EXPECT_GT(d.load->position().y, kGround.y);
        EXPECT_TRUE(d.crates().empty()) << "nothing lands before the load does";
        d.w.run(1.6f);
        EXPECT_FALSE(d.load->activeSelf());
        // Compared exactly, so the last move has to end on the point itself and not merely near
        // it.
        EXPECT_EQ(d.load->position(), kGround);
        EXPECT_TRUE(d.w.log().contains(engine::LogLevel::Info, ParachuteOnMain::kLandedLog));
        size_t n = d.crates().size();
        if (c.spots < ParachuteOnMain::kMinBoxes) {
            // With 3 spots, any drop size from 5 up is cut to 3, so the count is exact whatever
            // the seed.
            EXPECT_EQ(n, static_cast<size_t>(c.spots));
        } else {
            EXPECT_GE(n, static_cast<size_t>(ParachuteOnMain::kMinBoxes));
            EXPECT_LE(n, static_cast<size_t>(ParachuteOnMain::kMaxBoxes));
        }
        // As many distinct places as crates means that no spot was used twice.
        EXPECT_EQ(d.cratePlaces().size(), n);
        for (engine::Object* crate : d.crates()) EXPECT_EQ(crate->position().z, 5);
    }
}

TEST(ParachuteDrop, ReenablingFliesAgainFromTheStartAndClearsTheLastDrop) {
    // Four spots are fewer than the smallest drop of five, so each landing gives exactly four
    // crates and the counts below do not depend on chance.
    Drop d(4, 3);
    d.w.run(3.2f);
    ASSERT_EQ(d.crates().size(), 4u);

    // After a landing: the crates go, the load is back up and drops four new ones.
    d.reenable();
    // The old crates are gone and the load is up again after a single frame, well before the new
    // flight ends.
    d.w.step();
    EXPECT_TRUE(d.crates().empty());
    EXPECT_TRUE(d.load->activeSelf());
    EXPECT_GT(d.load->position().y, kSky.y - 1);
    d.w.run(3.2f);
    EXPECT_EQ(d.crates().size(), 4u);
    EXPECT_EQ(d.cratePlaces().size(), 4u);

    // During a flight: it starts over and lands a whole flight after the restart, not before.
    d.reenable();
    d.w.run(2);
    d.reenable();
    d.w.step();
    EXPECT_GT(d.load->position().y, kSky.y - 1);
    // This is 4.5 seconds after the first start but only 2.5 after the restart. A landing left
    // over from the first flight would show here as crates on the ground.
    d.w.run(2.5f);
    EXPECT_TRUE(d.load->activeSelf());
    EXPECT_TRUE(d.crates().empty());
    d.w.run(0.7f);
    EXPECT_FALSE(d.load->activeSelf());
    EXPECT_EQ(d.crates().size(), 4u);
    EXPECT_EQ(d.cratePlaces().size(), 4u);
}

TEST(ParachuteDrop, WithoutItsPointsItLogsAndFliesNothing) {
    Drop d(3, 1);
    // The point is taken away while the chute is off, so enabling it again is what meets the
    // missing point and logs it.
    d.chute->setEnabled(false);
    d.chute->endingPoint = {};
    d.chute->setEnabled(true);
    // Longer than a whole flight, so a drop that still took place would be seen.
    d.w.run(4);
    EXPECT_TRUE(d.w.log().contains(engine::LogLevel::Error, "ParachuteOnMain on 'Parachute' needs"));
    EXPECT_TRUE(d.crates().empty());
}

// ---- The vehicle ------------------------------------------------------------------------------

TEST(CarLoader, HandsOutSpotsInOrderAndTakesThemBackInReverseNoneBeyondEitherEnd) {
    engine::testing::World w;
    auto& loader = w.spawn<CarLoader>("Van");
    std::vector<engine::Object*> spots;
    for (int i = 0; i < 3; ++i) {
        spots.push_back(&loader.object().createChild("Load" + std::to_string(i)));
        // The order of this list is the order in which spots are handed out.
        loader.loadPosition.emplace_back(*spots.back());
    }
    // The index counts the spots handed out. Taking back at 0 returns null and must not push it
    // below zero.
    EXPECT_EQ(loader.RemovePositionMinus(), nullptr) << "an empty vehicle";
    EXPECT_EQ(loader.index, 0);

    for (engine::Object* spot : spots) EXPECT_EQ(loader.GivePositionAdd(), spot);
    // At 3 of 3 the call returns null and leaves the count alone, so the next take-back still
    // starts at the last spot.
    EXPECT_EQ(loader.GivePositionAdd(), nullptr) << "a full vehicle";
    EXPECT_EQ(loader.index, 3);

    // Boxes lie on the first and last spots; the middle one was handed out but nothing was put there.
    auto& first = spots[0]->createChild("BoxA");
    auto& last = spots[2]->createChild("BoxC");
    // What comes back is the box lying on the spot, not the spot itself. The count goes 3, 2, 1, 0
    // over the next calls.
    EXPECT_EQ(loader.RemovePositionMinus(), &last);
    // An empty spot yields null too, yet the count still falls from 2 to 1. Null therefore does
    // not by itself mean that the vehicle is empty.
    EXPECT_EQ(loader.RemovePositionMinus(), nullptr) << "a spot with nothing on it";
    EXPECT_EQ(loader.index, 1);
    EXPECT_EQ(loader.RemovePositionMinus(), &first);
    EXPECT_EQ(loader.RemovePositionMinus(), nullptr);
    EXPECT_EQ(loader.index, 0);
    // BoxA is still a child of this spot, so the choice rests on the count alone and not on
    // whether something lies there.
    EXPECT_EQ(loader.GivePositionAdd(), spots[0]) << "given back, the spots go out again";
}

TEST(CarLoader, ACountBeyondItsSpotsIsLoggedAndReadsNothing) {
    engine::testing::World w;
    auto& loader = w.spawn<CarLoader>("Van");
    loader.loadPosition.emplace_back(loader.object().createChild("Load0"));
    // Four spots counted where one exists. Both calls return null, and the count ends at 1, the
    // real number of spots. It does not end at 0, because the call that corrects it does not also
    // take a spot back.
    loader.index = 4;
    EXPECT_EQ(loader.GivePositionAdd(), nullptr);
    EXPECT_EQ(loader.RemovePositionMinus(), nullptr);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "CarLoader on 'Van' counts 4 load spots"));
    EXPECT_EQ(loader.index, 1);
}

// A van at x = 10 with a trigger volume, a hidden enter button and a player at the origin.
// Listeners count the three events, so a test can tell an event that fired twice from one that
// fired once.
struct Vehicle : ::testing::Test {
    engine::testing::World w;
    CarEnter* car = nullptr;
    engine::Button* enter = nullptr;
    engine::Object* player = nullptr;
    int entered = 0, exited = 0, exitDelayed = 0;

    Vehicle() {
        engine::World::BuildScope scope(w.world());
        auto& van = w->create("Van");
        van.setPosition({10, 0, 0});
        auto& volume = van.add<engine::BoxCollider>();
        // Reaches 1.5 to each side of the van, so a player at z = 1 is inside and one at the
        // origin is far out.
        volume.size = {3, 2, 3};
        volume.isTrigger = true;
        car = &van.add<CarEnter>();
        enter = &w->create("EnterButton").add<engine::Button>();
        enter->object().setActive(false);
        car->CarEnter_btn = *enter;
        car->Car_Enter.addListener([this] { ++entered; });
        car->Car_Exit.addListener([this] { ++exited; });
        car->Car_Exit_Delay.addListener([this] { ++exitDelayed; });
        player = &w->create("Player");
        player->setTag("Player");
        player->add<engine::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
        // Kinematic, so gravity and contacts do not move the player from where walkTo puts it.
        player->add<engine::RigidBody>().isKinematic = true;
    }
    void walkTo(Vec3 at) {
        player->setPosition(at);
        // Leaves time for the overlap to be noticed and for the button to follow before a test
        // looks.
        w.step(2);
    }
    bool enterShown() const { return enter->object().activeSelf(); }
};

TEST_F(Vehicle, OffersEnterOnlyWhileThePlayerStandsByIt) {
    w.step();
    EXPECT_FALSE(enterShown());
    walkTo({10, 0, 1});
    EXPECT_TRUE(enterShown());
    // The test wires no click handler, so Car_Enter can count up here only if the vehicle listens
    // to its button.
    enter->click();
    EXPECT_EQ(entered, 1);
    walkTo({0, 0, 0});
    EXPECT_FALSE(enterShown());
}

TEST_F(Vehicle, AnExitFiresAtOnceAndItsDelayedEventHalfASecondLater) {
    w.step();
    car->CarExiting(*player);
    EXPECT_EQ(exited, 1);
    // The checks at 0.44 and 0.54 seconds bracket the half second without depending on the exact
    // frame.
    w.run(0.44f);
    EXPECT_EQ(exitDelayed, 0);
    w.run(0.1f);
    EXPECT_EQ(exitDelayed, 1);

    // Two exits close together restart the wait: one delayed event, half a second after the last.
    car->CarExiting(*player);
    w.run(0.3f);
    car->CarExiting(*player);
    // Now 0.74 seconds after the first of the two exits but 0.44 after the second. A wait that was
    // not restarted would have fired already.
    w.run(0.44f);
    EXPECT_EQ(exitDelayed, 1);
    w.run(0.1f);
    EXPECT_EQ(exitDelayed, 2);
    EXPECT_EQ(exited, 3);
}

TEST_F(Vehicle, GettingBackInWithinHalfASecondCancelsTheDelayedExit) {
    // The player has to stand in the volume first, since that is what shows the enter button.
    walkTo({10, 0, 1});
    car->CarExiting(*player);
    w.run(0.3f);
    enter->click();
    // Runs far past the half second, so a delayed exit that was merely late would still be caught.
    w.run(1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(exitDelayed, 0);
}

// ---- The belt -----------------------------------------------------------------------------------

TEST(ShipBelt, BothBeltSurfacesSlideAStepEachFrameOnTheirOwnCopies) {
    engine::testing::World w;
    auto shared = std::make_shared<engine::Material>("Belt");
    // The nonzero x shows that sliding adds to y and keeps the rest of the offset.
    shared->setTextureOffset(ShipBelt::kTexture, {0.25f, 0});
    auto trim = std::make_shared<engine::Material>("Trim");
    ShipBelt* belt = nullptr;
    engine::Renderer* other = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        belt = &w.spawn<ShipBelt>("Belt");
        auto& top = belt->object().createChild("Top").add<engine::Renderer>();
        top.sharedMaterials = {shared};
        auto& ramp = belt->object().createChild("Ramp").add<engine::Renderer>();
        // The belt surface sits in the second slot here, so a belt that took the first material
        // would slide the trim instead.
        ramp.sharedMaterials = {trim, shared};
        other = &w->create("Elsewhere").add<engine::Renderer>();
        // A renderer outside the belt draws the same material. It must stay still, which is why
        // the belt has to slide copies.
        other->sharedMaterials = {shared};
        belt->beltmesh = top;
        belt->beltmesh2 = ramp;
    }
    w.step(3);
    for (auto* m : {belt->material.get(), belt->material2.get()}) {
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->getTextureOffset(ShipBelt::kTexture).x, 0.25f);
        // Three frames add three steps; the tolerance allows for rounding in the repeated sum.
        EXPECT_NEAR(m->getTextureOffset(ShipBelt::kTexture).y, 3 * ShipBelt::kStep, 1e-5f);
    }
    EXPECT_EQ(belt->beltmesh->sharedMaterials[0], belt->material) << "the copy is what the belt draws";
    // The copy must go back into the slot it came from, or the ramp would go on drawing the
    // unmoving material.
    EXPECT_EQ(belt->beltmesh2->sharedMaterials[1], belt->material2);
    EXPECT_EQ(other->sharedMaterials[0]->getTextureOffset(ShipBelt::kTexture), (engine::Vec2{0.25f, 0}));
    EXPECT_EQ(trim->getTextureOffset(ShipBelt::kTexture), (engine::Vec2{0, 0}));
}

// ---- The cargo zone ---------------------------------------------------------------------------

struct CargoZone : ::testing::Test {
    engine::testing::World w;
    CargoChecker* zone = nullptr;
    engine::Outline* highlight = nullptr;

    CargoZone() {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("CargoZone");
        auto& volume = o.add<engine::BoxCollider>();
        volume.size = {4, 2, 4};
        volume.isTrigger = true;
        highlight = &o.add<engine::Outline>();
        zone = &o.add<CargoChecker>();
    }
    // The tag decides whether a body counts: "item" does, while "Player" is used to show that
    // others do not. The body is kinematic so that it stays where it is placed.
    engine::Object& body(std::string name, std::string tag, Vec3 at) {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create(std::move(name));
        o.setTag(std::move(tag));
        o.setPosition(at);
        o.add<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        o.add<engine::RigidBody>().isKinematic = true;
        return o;
    }
    bool lit() const { return highlight->enabled(); }
};

TEST_F(CargoZone, LightsExactlyWhileItemsLieInIt) {
    w.step();
    EXPECT_FALSE(lit()) << "an empty zone starts dark";
    auto& player = body("Player", "Player", {0, 0, 0});
    w.step();
    EXPECT_FALSE(lit()) << "only items count";
    auto& a = body("BoxA", "item", {1, 0, 0});
    auto& b = body("BoxB", "item", {-1, 0, 0});
    w.step();
    EXPECT_TRUE(lit());
    // Two, although three bodies are inside, because the player is not recorded.
    EXPECT_EQ(zone->itemsInTrigger.size(), 2u);
    a.setPosition({20, 0, 0});
    w.step();
    EXPECT_TRUE(lit()) << "one item is still in";
    // The player leaves while one item remains, so an exit that is not an item's must not darken
    // the zone.
    player.setPosition({20, 0, 5});
    w.step();
    EXPECT_TRUE(lit()) << "something else leaving changes nothing";
    b.setPosition({-20, 0, 0});
    w.step();
    EXPECT_FALSE(lit());
    EXPECT_TRUE(zone->itemsInTrigger.empty());
}

TEST_F(CargoZone, AnItemDestroyedOrSwitchedOffInsideDropsTheHighlightWithinAFrame) {
    auto& a = body("BoxA", "item", {1, 0, 0});
    auto& b = body("BoxB", "item", {-1, 0, 0});
    w.step();
    ASSERT_TRUE(lit());
    // A destroyed item never moves out of the volume, so the zone must drop it from its list by
    // itself; BoxB keeps the light on.
    w->destroy(a);
    w.step();
    EXPECT_TRUE(lit());
    EXPECT_EQ(zone->itemsInTrigger.size(), 1u);
    // The object stays alive and in place. Losing its collider is enough to stop it counting.
    b.get<engine::Collider>()->setEnabled(false);
    w.step();
    EXPECT_FALSE(lit());
    EXPECT_TRUE(zone->itemsInTrigger.empty());
}

}  // namespace
}  // namespace game
