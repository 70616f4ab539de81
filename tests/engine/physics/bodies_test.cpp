/*
 * Steps rigid bodies through a simulated world and checks how forces, constraints, kinematic
 * movement and placement by game code change their position and velocity. Forces are queued on the
 * body and take effect on the next step, so the tests push first, step, and then read. Unless a
 * test says otherwise a step lasts 0.02 s, which the expected numbers build on.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;
using engine::ForceMode;
using engine::Quat;

TEST(RigidBodies, AThrownBoxLandsOnTheFloorAndFallsAsleep) {
    engine::testing::World w;
    floor(w.world(), 0);
    auto& crate = body(w.world(), "Crate", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    // The hub's throw: one step of 200 N along up + forward.
    rb(crate).addForce(Vec3{0, 200, 0} + Vec3{0, 0, 200});
    w.step();
    // A 200 N push for 0.02 s gives 4 m/s to a body of 1 kg. Upwards, gravity takes a little of
    // that away, hence the looser bound on y.
    EXPECT_NEAR(rb(crate).velocity().z, 200 * 0.02f, 0.05f);
    EXPECT_GT(rb(crate).velocity().y, 3);
    int frames = 0;
    while (!rb(crate).sleeping() && frames < 600) {
        w.step();
        ++frames;
    }
    EXPECT_TRUE(rb(crate).sleeping()) << "still awake after 12 s";
    // The crate is 0.5 high, so its centre rests at half of that.
    EXPECT_NEAR(crate.position().y, 0.25f, 0.03f) << "resting on the floor";
    EXPECT_GT(crate.position().z, 2) << "carried forward";
    EXPECT_NEAR(rb(crate).velocity().length(), 0, 0.1f);
}

TEST(RigidBodies, ForceModesChangeVelocityByTheirOwnRule) {
    struct Case {
        ForceMode mode;
        float expected;  // x speed after one 0.02 s step, for (4, 0, 0) on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 4 / 2.f * 0.02f},
        {ForceMode::Acceleration, 4 * 0.02f},
        {ForceMode::Impulse, 4 / 2.f},
        {ForceMode::VelocityChange, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::testing::World w;
        auto& o = body(w.world(), "Ball", {0, 0, 0}, Vec3::one(), 2);
        // Without gravity the push is the only thing that changes the velocity.
        rb(o).useGravity = false;
        rb(o).addForce({4, 0, 0}, c.mode);
        w.step();
        EXPECT_NEAR(rb(o).velocity().x, c.expected, 1e-4f);
        // The position moves by the new velocity within the same step: for Force, 0.04 m/s * 0.02
        // s = 0.0008 m. Using the old velocity would leave it at 0.
        EXPECT_NEAR(o.position().x, c.expected * 0.02f, 1e-5f) << "moved the way it was pushed";
        EXPECT_FLOAT_EQ(o.position().y, 0);
    }
}

TEST(RigidBodies, ConstraintsHoldAgainstForcesAndGravity) {
    engine::testing::World w;
    auto& sliding = body(w.world(), "Sliding", {0, 5, 0});
    rb(sliding).constraints = engine::kFreezePositionY | engine::kFreezeRotation;
    auto& pinned = body(w.world(), "Pinned", {5, 5, 0});
    rb(pinned).constraints = engine::kFreezeAll;
    for (Object* o : {&sliding, &pinned}) {
        rb(*o).addForce({1, 1, 1}, ForceMode::Impulse);
        rb(*o).addTorque({3, 2, 1}, ForceMode::Impulse);
    }
    // One second at about 1 m/s, so the free axes should move close to 1 m while the frozen ones
    // stay exactly in place.
    w.step(50);
    EXPECT_FLOAT_EQ(sliding.position().y, 5);
    EXPECT_GT(sliding.position().x, 0.9f);
    EXPECT_GT(sliding.position().z, 0.9f);
    EXPECT_EQ(sliding.rotation(), Quat::identity());
    EXPECT_EQ(pinned.position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(pinned.rotation(), Quat::identity());
}

TEST(RigidBodies, KinematicBodiesFollowTheirObjectAndPushDynamicOnes) {
    engine::testing::World w;
    floor(w.world(), 0);
    auto& pusher = body(w.world(), "Pusher", {-2, 0.5f, 0});
    rb(pusher).isKinematic = true;
    auto& crate = body(w.world(), "Crate", {0, 0.5f, 0});
    w.step(10);
    // Sixty moves of 0.05 m bring the pusher from x = -2 to 1, through the place where the crate
    // stood.
    for (int i = 0; i < 60; ++i) {
        pusher.translate({0.05f, 0, 0});
        w.step();
    }
    EXPECT_FLOAT_EQ(pusher.position().y, 0.5f) << "no gravity on a kinematic body";
    // Touching boxes have their centres 1 m apart; 0.9 leaves room for slight overlap.
    EXPECT_GT(crate.position().x, pusher.position().x + 0.9f);

    // Switching to dynamic hands it to the simulation: it falls from where the object was put.
    pusher.setPosition({-5, 3, 0});
    rb(pusher).isKinematic = false;
    w.step(100);
    EXPECT_NEAR(pusher.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(pusher.position().x, -5, 0.01f);
}

TEST(RigidBodies, GameCodeCanPlaceADynamicBody) {
    engine::testing::World w;
    floor(w.world(), 0);
    auto& crate = body(w.world(), "Crate", {0, 0.5f, 0});
    w.step(150);
    // The body has to be asleep first, since the point is that moving its object wakes it; a
    // sleeping body would hang in the air at y = 2.
    ASSERT_TRUE(rb(crate).sleeping());
    crate.setPosition({3, 2, 0});
    w.step();
    EXPECT_FALSE(rb(crate).sleeping());
    EXPECT_LT(crate.position().y, 2);
    EXPECT_FLOAT_EQ(crate.position().x, 3);
}

}  // namespace
