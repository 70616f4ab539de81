/*
 * Steps small physics worlds and compares, word for word and in order, what objects are told about
 * trigger overlaps, contacts and layer filtering, in 3D and 2D. Recorder components collect the
 * callbacks as strings such as "enter Ball", so a missing, doubled or early event fails the
 * comparison. The TriggerScene tests share one zone and one ball, while the plain tests build
 * their own world, often one per table row. Overlaps begin during a step, but switching off a
 * collider or object ends them at once. A step lasts 0.02 s: 60 of them at 5 m/s cover 6 m.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider_2d.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"
#include "physics_scene.h"

namespace {

using namespace phystest;
using Heard = std::vector<std::string>;

// A trigger volume at the origin and a ball that can be sent through it without gravity.
class TriggerScene : public ::testing::Test {
protected:
    // The ball starts at x = -3, well clear of the zone, whose near face is at x = -1. Each test
    // therefore begins without an overlap and has to bring one about itself.
    void SetUp() override {
        zone = &box(w.world(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneEars = &zone->add<Recorder>();
        ball = &body(w.world(), "Ball", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
        rb(*ball).useGravity = false;
        ballEars = &ball->add<Recorder>();
    }
    // The pointers below refer to objects and components that live in this world. Once a test has
    // destroyed the ball, neither ball nor ballEars may be used again.
    engine::testing::World w;
    Object* zone = nullptr;
    Object* ball = nullptr;
    Recorder* zoneEars = nullptr;
    Recorder* ballEars = nullptr;
};

// The ball's half width is 0.25 and the zone's is 1, so they overlap from about x = -1.25 to 1.25,
// some 25 steps. A single enter in the list shows that staying inside does not repeat the event.
TEST_F(TriggerScene, ABodyPassingThroughEntersAndExitsOnce) {
    rb(*ball).setVelocity({5, 0, 0});
    w.step(60);  // 6 m: through the 2 m zone and out
    EXPECT_GT(ball->position().x, 2);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballEars->heard, (Heard{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerScene, DestroyingTheBodyInsideTellsTheTriggerItLeft) {
    ball->setPosition({0, 0, 0});
    w.step(3);
    ASSERT_EQ(zoneEars->heard, Heard{"enter Ball"});
    // From here on only the zone's side is looked at, because the ball's recorder goes away with
    // the ball.
    w->destroy(*ball);
    w.step();
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball"}));
    // More steps after the exit make sure that the vanished pair is not reported a second time.
    w.step(3);
    EXPECT_EQ(zoneEars->heard.size(), 2u);
}

TEST_F(TriggerScene, DisablingEitherSideEndsTheOverlapOnce) {
    ball->setPosition({0, 0, 0});
    w.step(3);
    // The exit is expected with no step in between: switching the collider off must tell the zone
    // before the call returns.
    ball->get<engine::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball"}));
    ball->get<engine::BoxCollider>()->setEnabled(true);
    w.step(3);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball", "enter Ball"}));
    zone->setActive(false);
    // Two enters but only one exit: the ball heard nothing when its own collider was switched off,
    // and hears an exit now because the zone is the side that went away.
    EXPECT_EQ(ballEars->heard, (Heard{"enter Zone", "enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneEars->heard.size(), 3u) << "the removed side hears nothing";
}

// A crate asleep on the floor and a trigger zone that comes to hold it in different ways.
TEST(Triggers, AZoneThatComesAroundASleepingBodyReportsTheEnter) {
    struct Case {
        const char* name;
        Vec3 size;  // of the zone before
        // Null means that there is no zone beforehand: it is created around the crate only after
        // the crate has fallen asleep.
        void (*change)(Object& zone);
    } cases[] = {
        {"made around it", {2, 2, 2}, nullptr},
        {"grown",
         {0.2f, 0.2f, 0.2f},
         [](Object& z) {
             z.get<engine::BoxCollider>()->size = {2, 2, 2};
         }},
        {"scaled up",
         {0.2f, 0.2f, 0.2f},
         [](Object& z) {
             // 0.2 times 10 gives an edge of 2, the same final size as in the "grown" row, but
             // reached through the object's scale with the collider's own size untouched.
             z.setLocalScale({10, 10, 10});
         }},
        {"switched on", {2, 2, 2}, [](Object& z) { z.setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        floor(w.world(), 0);
        auto& crate = body(w.world(), "Crate", {3, 0.5f, 0});
        auto& crateEars = crate.add<Recorder>();
        // Four seconds, enough for the crate to come to rest and fall asleep. The test is about
        // sleeping bodies, so the assertion below stops it if the crate is still awake.
        w.step(200);
        ASSERT_TRUE(rb(crate).sleeping());
        // Drops the "hit Floor" from settling, so that later comparisons see trigger events alone.
        crateEars.heard.clear();
        // Above the crate's middle: a small zone there misses it, a large one takes its top half in.
        const Vec3 at{3, 2, 0};
        if (c.change) {
            auto& zone = box(w.world(), "Zone", at, c.size, true);
            // This row needs its zone inactive before the first step; otherwise the enter would
            // already be reported ahead of the change.
            if (std::string(c.name) == "switched on") zone.setActive(false);
            w.step(3);
            // Proves that the zone was not heard before the change, so the enter found at the end
            // can only come from the change itself.
            ASSERT_EQ(crateEars.heard, Heard{});
            c.change(zone);
        } else {
            box(w.world(), "Zone", at, c.size, true);
        }
        w.step(3);
        EXPECT_EQ(crateEars.heard, Heard{"enter Zone"});
    }
}

TEST_F(TriggerScene, ABodyMadeAChildOfTheZoneLeavesIt) {
    ball->setPosition({0, 0, 0});
    w.step(30);  // long enough to fall asleep inside
    ASSERT_EQ(zoneEars->heard, Heard{"enter Ball"});
    ball->setParent(zone);  // parts of one hierarchy never trigger each other
    w.step(3);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball"}));
    // Taking the ball out of the hierarchy makes the pair count again, and as the ball is still
    // inside, a fresh enter follows without it having left the zone in space.
    ball->setParent(nullptr);
    w.step(3);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball", "enter Ball"}));
}

TEST(Contacts, ACrateMadeAChildOfItsShelfNoLongerStandsOnIt) {
    engine::testing::World w;
    auto& shelf = box(w.world(), "Shelf", {0, 0, 0}, {2, 1, 2});
    auto& crate = body(w.world(), "Crate", {0, 1, 0});
    w.step(100);
    ASSERT_NEAR(crate.position().y, 1, 0.05f);
    // The shelf's top is at 0.5, so the crate rested with its centre at 1. Once it is a child, the
    // existing contact has to be dropped too, although the crate has long settled; a second of
    // free fall then takes it far below 0.
    crate.setParent(&shelf);
    w.step(50);
    EXPECT_LT(crate.position().y, 0) << "fell through its own parent";
}

engine::Object& cart(engine::World& w) {
    engine::World::BuildScope scope(w);
    auto& cart = w.create("Cart");
    cart.setPosition({4, 0.6f, 0});  // above the ball
    for (float z : {0.5f, -0.5f}) {
        auto& part = cart.add<engine::BoxCollider>();
        part.size = {0.5f, 0.5f, 0.5f};
        part.center = {0, 0, z};
    }
    cart.add<engine::RigidBody>().useGravity = false;
    return cart;
}

TEST_F(TriggerScene, ABodyOfTwoCollidersCountsOnceAndRaysNameThePartTheyHit) {
    auto& c = cart(w.world());
    // Relies on getAll returning the colliders in the order they were added: parts[0] is the one
    // at z = 0.5, nearer to the start of the ray at z = 5.
    auto parts = c.getAll<engine::BoxCollider>();
    auto hit = physics(w.world()).raycast({4, 0.6f, 5}, {0, 0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &c);
    EXPECT_EQ(hit->collider, parts[0]) << "the front part faces the ray";
    // The front face is at z = 0.5 + 0.25 = 0.75, hence a distance of 4.25 from z = 5.
    EXPECT_NEAR(hit->distance, 5 - 0.75f, 1e-3f);
    rb(c).setVelocity({-5, 0, 0});
    w.step(70);  // both parts sweep through the zone together, 7 m
    EXPECT_LT(c.position().x, -2);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Cart", "exit Cart"}));
}

// Destroys whatever enters it, from inside the callback.
class Shredder : public engine::Component {
public:
    // The destroyed object is one of the pair being reported, so the physics code must cope with
    // destroy being called while it is still handing out events.
    void onTriggerEnter(Object& other) override { world().destroy(other); }
};

TEST_F(TriggerScene, CallbacksMayDestroyTheOtherObject) {
    zone->add<Shredder>();
    // Overlaps the ball's place as well as the zone, so two enters are due in one step and the
    // first destroy must not swallow the second enter.
    auto& second = body(w.world(), "Second", {0, 0.2f, 0}, {0.5f, 0.5f, 0.5f});
    rb(second).useGravity = false;
    ball->setPosition({0, 0, 0});
    w.step(3);
    EXPECT_EQ(w->find("Ball"), nullptr);
    EXPECT_EQ(w->find("Second"), nullptr);
    // Both entered in the same step and left as they were destroyed at the end of the frame.
    ASSERT_EQ(zoneEars->heard.size(), 4u);
    // The order of the two objects within a step is left open, hence the sorting. Cutting the list
    // in the middle first still demands that both enters come before both exits.
    Heard enters(zoneEars->heard.begin(), zoneEars->heard.begin() + 2);
    Heard exits(zoneEars->heard.begin() + 2, zoneEars->heard.end());
    std::sort(enters.begin(), enters.end());
    std::sort(exits.begin(), exits.end());
    EXPECT_EQ(enters, (Heard{"enter Ball", "enter Second"}));
    EXPECT_EQ(exits, (Heard{"exit Ball", "exit Second"}));
}

// Switches its own object off as soon as it touches anything.
class Quitter : public engine::Component {
public:
    // Works on the component's own object, so one side of the pair disappears while its enter is
    // being delivered.
    void onTriggerEnter(Object&) override { object().setActive(false); }
    void onTriggerEnter2D(Object&) override { object().setActive(false); }
};

// Whichever side switches itself off on entering, the other never hears the pair end before it began.
TEST(Triggers, APartyThatSwitchesItselfOffOnEnteringLeavesTheOtherConsistent) {
    for (bool zoneQuits : {false, true}) {
        SCOPED_TRACE(zoneQuits ? "the zone quits" : "the ball quits");
        engine::testing::World w;
        auto& zone = box(w.world(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto& ball = body(w.world(), "Ball", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
        rb(ball).useGravity = false;
        Object& quitter = zoneQuits ? zone : ball;
        // The recorder goes on the side that stays, since only that side's view of the pair is in
        // question.
        Recorder& ears = (zoneQuits ? ball : zone).add<Recorder>();
        quitter.add<Quitter>();
        w.step();
        ball.setPosition({0, 0, 0});
        w.step(3);
        const std::string name = quitter.name();
        // Two outcomes are accepted: the pair ended before this side was told, so it hears
        // nothing, or it was told and then gets the matching exit. A lone enter or a lone exit
        // fails.
        EXPECT_TRUE(ears.heard.empty() || ears.heard == (Heard{"enter " + name, "exit " + name}))
            << ::testing::PrintToString(ears.heard);
        // Shows that the quitter did receive its enter. Without this check an empty list would
        // also pass if the two had never met.
        EXPECT_FALSE(quitter.activeSelf());
    }
}

TEST(Triggers2D, APartyThatSwitchesItselfOffOnEnteringLeavesTheOtherConsistent) {
    for (bool zoneQuits : {false, true}) {
        SCOPED_TRACE(zoneQuits ? "the zone quits" : "the tip quits");
        engine::testing::World w;
        auto& zone = w->create("Zone");
        // The box reaches 50 units from the origin and the tip starts at 300, so they are apart
        // for the first step and meet only after the move. Neither object has a body; the tip
        // being a trigger is enough in 2D.
        zone.add<engine::BoxCollider2D>().size = {100, 100};
        auto& tip = w->create("Tip");
        tip.setPosition({300, 0, 0});
        auto& c = tip.add<engine::CircleCollider2D>();
        c.radius = 5;
        c.isTrigger = true;
        Object& quitter = zoneQuits ? zone : tip;
        Recorder& ears = (zoneQuits ? tip : zone).add<Recorder>();
        quitter.add<Quitter>();
        w.step();
        tip.setPosition({0, 0, 0});
        w.step();
        const std::string name = quitter.name();
        EXPECT_TRUE(ears.heard.empty() || ears.heard == (Heard{"enter2D " + name, "exit2D " + name}))
            << ::testing::PrintToString(ears.heard);
    }
}

TEST_F(TriggerScene, StaticCollidersAndCharacterCapsulesSetOffTriggers) {
    // Placed inside the zone on purpose: an "enter Shelf" in the zone's list would make the final
    // comparison fail.
    box(w.world(), "Shelf", {0, 0.5f, 0});  // static: no event with a static trigger
    auto& player = w->create("Player");
    player.setPosition({0.8f, -1, 5});  // beside the shelf, through the zone
    auto& cc = player.add<engine::CharacterController>();
    w.step(2);
    // Asks for 50 moves of 0.2, 10 m in all, from z = 5 towards the far side of the zone. Stepping
    // after each move lets the physics see the capsule on its way through.
    for (int i = 0; i < 50; ++i) {
        cc.move({0, 0, -0.2f});
        w.step();
    }
    EXPECT_EQ(zoneEars->heard, (Heard{"enter Player", "exit Player"}));
}

TEST(Contacts, BeginFiresOncePerBumpOnBothObjects) {
    engine::testing::World w;
    auto& ground = floor(w.world(), 0);
    auto& groundEars = ground.add<Recorder>();
    auto& crate = body(w.world(), "Crate", {0, 2, 0});
    auto& crateEars = crate.add<Recorder>();
    w.step(100);
    // The fall takes a little over half a second of the two seconds stepped. The crate then lies
    // on the floor for the rest, and that lasting contact must add no further hits.
    EXPECT_EQ(crateEars.heard, Heard{"hit Floor"});
    EXPECT_EQ(groundEars.heard, Heard{"hit Crate"});
    ASSERT_EQ(crateEars.contacts.size(), 1u);
    const engine::Contact& c = crateEars.contacts[0];
    EXPECT_EQ(c.other, &ground);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f) << "points from the floor towards the crate";
    // The velocity has to be the one from before the impact was resolved, since afterwards the
    // crate hardly moves. It is negative because the crate moves down relative to the floor.
    EXPECT_LT(c.relativeVelocity.y, -5) << "the speed it landed with (about 6 m/s)";
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    // The same contact as seen by the floor: the normal is flipped, so that for each listener it
    // points from the other object towards itself.
    EXPECT_NEAR(groundEars.contacts[0].normal.y, -1, 1e-3f);

    crate.setPosition({0, 1.5f, 0});  // lift and drop again: a second bump
    w.step(100);
    EXPECT_EQ(crateEars.heard, (Heard{"hit Floor", "hit Floor"}));
}

TEST(Layers, TheCollisionMatrixLetsLayersPassThroughEachOther) {
    engine::testing::World w;
    auto& p = physics(w.world());
    p.setLayerCollision(3, 5, false);
    // Set as (3, 5) and asked as (5, 3): the matrix has to be symmetric. Layer 3 against itself
    // must stay as it was.
    EXPECT_FALSE(p.layersCollide(5, 3));
    EXPECT_TRUE(p.layersCollide(3, 3));
    floor(w.world(), 0).setLayer(5);
    auto& ghost = body(w.world(), "Ghost", {0, 1, 0});
    ghost.setLayer(3);
    // Keeps its default layer and lands on the same floor, which shows that the floor is still
    // solid for everything but layer 3.
    auto& solid = body(w.world(), "Solid", {3, 1, 0});
    w.step(50);
    EXPECT_LT(ghost.position().y, -1) << "fell through the floor";
    EXPECT_NEAR(solid.position().y, 0.5f, 0.03f);
}

// A crate resting on the floor moved to a layer that passes through it, alone or with a field changed.
TEST(Layers, ALayerChangeTakesEffectWhateverElseChangesWithIt) {
    // Each row pairs the layer change with a different edit of the body, or none, so that handling
    // one change does not hide the other.
    struct Case {
        const char* name;
        void (*alsoChange)(engine::RigidBody&);
    } cases[] = {
        {"layer only", [](engine::RigidBody&) {}},
        {"with drag", [](engine::RigidBody& r) { r.drag = 0.1f; }},
        {"with mass", [](engine::RigidBody& r) { r.mass = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        physics(w.world()).setLayerCollision(3, 0, false);
        floor(w.world(), 0);
        auto& crate = body(w.world(), "Crate", {0, 0.5f, 0});
        w.step(30);
        crate.setLayer(3);
        c.alsoChange(rb(crate));
        // A resting body may be asleep and would then stay put whatever its layer. Waking it
        // leaves the layer filter as the only thing that can hold it up.
        rb(crate).wakeUp();
        w.step(50);
        EXPECT_LT(crate.position().y, -1) << "fell through the floor";
    }
}

// A needle sliding across three zones of a wheel laid out along x (canvas units).
TEST(Triggers2D, ANeedleOverTheZonesEntersAndLeavesEachOnce) {
    engine::testing::World w;
    for (auto [name, x] : {std::pair{"2", -100.f}, {"3", 0.f}, {"5", 100.f}}) {
        auto& zone = w->create(name);
        zone.setPosition({x, 0, 0});
        zone.add<engine::BoxCollider2D>().size = {100, 200};
    }
    auto& needle = w->create("Needle");
    needle.setPosition({-200, 50, 0});
    auto& tip = needle.add<engine::CircleCollider2D>();
    tip.radius = 5;
    tip.isTrigger = true;
    auto& ears = needle.add<Recorder>();
    auto& zone3 = w->find("3")->add<Recorder>();
    // 40 moves of 10 take the needle from x = -200 to 200. At x = -50 the tip covers -55 to -45
    // and touches zones "2" and "3" at once, so "enter2D 3" comes before "exit2D 2".
    for (int i = 0; i < 40; ++i) {
        needle.translate({10, 0, 0});
        w.step();
    }
    // Neighbouring zones share an edge, so at each border the tip touches both for a moment.
    EXPECT_EQ(ears.heard, (Heard{"enter2D 2", "enter2D 3", "exit2D 2", "enter2D 5", "exit2D 3", "exit2D 5"}));
    EXPECT_EQ(zone3.heard, (Heard{"enter2D Needle", "exit2D Needle"}));

    // The wheel turned a quarter: zone "3" now stands tall and thin, and the tip is beside it.
    ears.heard.clear();
    needle.setPosition({0, 80, 0});
    // Turned, the 100 by 200 box reaches only 50 above its centre, while the tip's lowest point is
    // at 80 - 5 = 75, so they are apart. Turned back it reaches 100 and takes the tip in, though
    // the needle itself has not moved.
    w->find("3")->setEulerAngles({0, 0, 90});
    w.step();
    EXPECT_EQ(ears.heard, Heard{});
    w->find("3")->setEulerAngles({0, 0, 0});
    w.step();
    EXPECT_EQ(ears.heard, Heard{"enter2D 3"});
    tip.setEnabled(false);
    // Read without another step: switching off a 2D collider ends its overlaps immediately, as in
    // 3D.
    EXPECT_EQ(zone3.heard.back(), "exit2D Needle");
}

// Walkers whose collider is a trigger: a trigger pair reports when at least one side has a body.
TEST(Triggers, TriggerPairsReportWhenOneSideHasABody) {
    enum Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind walker;
        bool walkerIsTrigger;
        bool reports;
    } cases[] = {
        {"a kinematic trigger into a static trigger", Kinematic, true, true},
        {"a dynamic trigger into a static trigger", Dynamic, true, true},
        {"a kinematic solid into a static trigger", Kinematic, false, true},
        {"a static trigger moved into a static trigger", Static, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        auto& zone = box(w.world(), "RouteEnd", {0, 0, 0}, {2, 2, 2}, true);
        auto& zoneEars = zone.add<Recorder>();
        auto& walker = box(w.world(), "Walker", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, c.walkerIsTrigger);
        // A Static walker gets no RigidBody at all, which makes the last row a pair of bare
        // colliders that must stay silent however far it is moved.
        if (c.walker != Static) {
            auto& body = walker.add<engine::RigidBody>();
            body.isKinematic = c.walker == Kinematic;
            body.useGravity = false;
        }
        auto& walkerEars = walker.add<Recorder>();
        for (int i = 0; i < 60; ++i) {
            // Every kind of walker is moved by hand, 60 times 0.1 from x = -3 to 3, so the rows
            // differ only in their body and trigger flag.
            walker.translate({0.1f, 0, 0});
            w.step();
        }
        EXPECT_GT(walker.position().x, 2);
        Heard none;
        EXPECT_EQ(zoneEars.heard, (c.reports ? Heard{"enter Walker", "exit Walker"} : none));
        EXPECT_EQ(walkerEars.heard, (c.reports ? Heard{"enter RouteEnd", "exit RouteEnd"} : none));
    }
}

// Writes its start and every trigger and contact it hears into a shared journal.
class Journal : public engine::Component {
public:
    // Points to a list owned by the test. It must be set before start() runs, because start()
    // writes through it without a check.
    Heard* journal = nullptr;
    void start() override { journal->push_back(object().name() + " start"); }
    void onTriggerEnter(Object& other) override {
        journal->push_back(object().name() + " enter " + other.name());
    }
    void onCollisionEnter(const engine::Contact& c) override {
        journal->push_back(object().name() + " hit " + c.other->name());
    }
};

// Objects built touching each other: every callback comes after both starts.
TEST(Callbacks, ComponentsHearNothingBeforeTheirStart) {
    struct Case {
        const char* name;
        bool trigger;
        Heard expected;
    } cases[] = {
        {"a crate built inside a zone",
         true,
         {"Zone start", "Crate start", "Zone enter Crate", "Crate enter Zone"}},
        {"a crate built on a shelf",
         false,
         {"Zone start", "Crate start", "Zone hit Crate", "Crate hit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world so that it outlives it, as the components in the world hold a
        // pointer to it.
        Heard journal;
        engine::testing::World w;
        {
            // Inside the scope the starts are held back until both objects are complete. That
            // leaves time to set the journal pointers after add, and puts both starts ahead of the
            // first callback.
            engine::World::BuildScope scope(w.world());
            auto& zone = box(w.world(), "Zone", {0, 0, 0}, {2, 2, 2}, c.trigger);
            zone.add<Journal>().journal = &journal;
            // At 1.49 the crate's bottom is at 0.99, just under the shelf's top at 1, so the two
            // touch from the very first step. In the trigger case the crate sits at the zone's
            // centre.
            auto& crate = body(w.world(), "Crate", {0, c.trigger ? 0 : 1.49f, 0});
            crate.add<Journal>().journal = &journal;
        }
        w.step(3);
        EXPECT_EQ(journal, c.expected);
    }
}

// A behaviour switched off still hears triggers, so that it can switch itself on in answer.
TEST_F(TriggerScene, ADisabledBehaviourStillHearsTriggers) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        zoneEars->heard.clear();
        // Switches off only the listening component, not the zone's collider, so the overlap
        // itself is found as before.
        zoneEars->setEnabled(enabled);
        // Brings the ball back from x = 3 to the near side for the second round. This jump across
        // the zone must not count as a pass, as the list may hold only one enter and one exit.
        ball->setPosition({-3, 0, 0});
        rb(*ball).setVelocity({5, 0, 0});
        w.step(60);
        EXPECT_EQ(zoneEars->heard, (Heard{"enter Ball", "exit Ball"}));
    }
}

// A wheel's zone anchored off-centre in its panel and a needle drawn over it: 2D shapes on UI pieces
// follow the rectangles that are drawn, not the objects' own positions.
TEST(Triggers2D, ShapesOnUiPiecesFollowTheirLaidOutRectangles) {
    struct Case {
        const char* name;
        engine::Vec2 zoneAnchor;
        Vec3 needleAt;  // offset of the needle from the panel's centre
        Vec3 panelScale;
        bool meet;
    } cases[] = {
        {"a zone anchored at the panel's right edge, the needle drawn over it",
         {1, 0.5f},
         {200, 0, 0},
         {1, 1, 1},
         true},
        {"the same needle beside the zone", {1, 0.5f}, {100, 0, 0}, {1, 1, 1}, false},
        {"the panel drawn at half size, zone and needle with it",
         {1, 0.5f},
         {200, 0, 0},
         {0.5f, 0.5f, 1},
         true},
        {"a zone at the panel's centre under the needle's object position",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        auto& canvas = w->create("Canvas");
        canvas.add<engine::Canvas>();
        auto& panel = canvas.createChild("Wheel");
        panel.add<engine::UiRect>().size = {400, 400};
        panel.setLocalScale(c.panelScale);
        auto& zone = panel.createChild("Zone");
        auto& zoneRect = zone.add<engine::UiRect>();
        // Anchor x = 1 on a panel 400 wide lies 200 to the right of its centre, where the first
        // row's needle is drawn. The zone's own local position is never set, so only the laid-out
        // rectangle can make the two meet.
        zoneRect.anchor = c.zoneAnchor;
        zoneRect.size = {40, 40};
        zone.add<engine::BoxCollider2D>().size = {40, 40};
        auto& needle = panel.createChild("Needle");
        needle.add<engine::UiRect>().size = {10, 10};
        needle.setLocalPosition(c.needleAt);
        auto& tip = needle.add<engine::CircleCollider2D>();
        tip.radius = 5;
        tip.isTrigger = true;
        auto& ears = needle.add<Recorder>();
        w.step(2);
        // The row with the needle at 100 guards the opposite mistake: the tip reaches only 105,
        // far short of a zone at the right edge, so nothing may be heard.
        EXPECT_EQ(ears.heard, (c.meet ? Heard{"enter2D Zone"} : Heard{}));
    }
}

}  // namespace
