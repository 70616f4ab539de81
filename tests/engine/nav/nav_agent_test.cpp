/*
 * Walks agents over small baked floors and checks where they stand, how they move and what their
 * path reports. Most tests share a fixture with one floor and one rack; the others build their own
 * world because they need to control when the mesh is baked or which geometry it has. A typical
 * test spawns an agent, gives it a destination, steps the world and then reads the object's
 * position together with the agent's path and velocity. The mesh has to be baked before a
 * destination is accepted, and a moved object is noticed on a later step.
 */
#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/testing/test_world.h"
#include "nav_scenes.h"

namespace {

using engine::NavAgent;
using engine::NavMesh;
using engine::Vec3;
using navtest::Obstacle;

// Covers x from -1 to 1 and z from -3 to 3 with its top at y = 1.5, so a straight walk along z = 0
// from x = -5 to 5 runs into it.
const Obstacle kRack{{0, 0, 0}, {1, 0.75f, 3}};

// Height is left out, so a small difference between the mesh surface and the target's y does not
// count as distance.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The world is declared before the mesh reference because members are initialised in declaration
// order and the reference is taken from the world.
struct ShopFloor : ::testing::Test {
    engine::testing::World w;
    NavMesh& mesh = w->service<NavMesh>();
    // A fatal failure here keeps the test body from running, so the tests can rely on a mesh.
    void SetUp() override { ASSERT_TRUE(mesh.bake(navtest::floorWith(-10, -10, 10, 10, {kRack}))); }
    /// Steps until the agent is within `radius` of `target` (the caller's arrival test) or time runs out.
    bool walkUntilNear(NavAgent& a, Vec3 target, float radius, float seconds) {
        // Time is counted at 0.02 s a step, so 8 seconds allow about 400 steps. The distance is
        // tested before stepping, so an agent that is already near returns true without moving.
        for (float t = 0; t < seconds; t += 0.02f) {
            if (flatDistance(a.object().position(), target) < radius) return true;
            w.step();
        }
        return false;
    }
};

// The rack lies across the straight line, so the agent has to detour. The second case must halt 2
// m short of the target instead of on it.
TEST_F(ShopFloor, AgentWalksAroundTheRackFacingWhereItGoesAndStandsAtTheTarget) {
    struct Case {
        float stoppingDistance;
        float standsAt;  // distance from the target once it stands
    } cases[] = {{0, 0}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        auto& a = navtest::spawnAgent(w.world(), {-5, 0, 0});
        a.setStoppingDistance(c.stoppingDistance);
        const Vec3 target{5, 0, 0};
        ASSERT_TRUE(a.setDestination(target));
        float facing = 0;
        // At 0.02 s a step this is 8 s, enough for the 10 m walk with its detour and for coming to
        // rest.
        for (int frame = 0; frame < 400; ++frame) {
            w.step();
            Vec3 p = a.object().position();
            // Checked on each frame, since an agent that cut through the rack could still end at
            // the right place.
            ASSERT_FALSE(kRack.covers(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
            EXPECT_NEAR(p.y, 0, 0.05f) << "on the floor";
            // Sampled 1.2 s in, while the agent is still walking; once it stands, its velocity has
            // no useful direction. A dot product of 0.9 allows about 26 degrees between facing and
            // walking.
            if (frame == 60) facing = engine::dot(a.object().forward(), a.velocity().normalized());
        }
        EXPECT_GT(facing, 0.9f) << "the agent turns towards its walking direction";
        EXPECT_NEAR(flatDistance(a.object().position(), target), c.standsAt, 0.35f);
        EXPECT_LT(a.velocity().length(), 0.1f);
        EXPECT_TRUE(a.hasPath()) << "the crowd keeps its target after arrival";
        EXPECT_NEAR(a.remainingDistance(), c.standsAt, 0.35f);
        // Both cases share one world, so the agent is removed before the next one starts from the
        // same spot.
        w->destroy(a.object());
    }
}

// The usual arrival check, remaining distance within the stopping distance, holds once the agent
// stands, with a stopping distance of 0 too.
TEST_F(ShopFloor, TheRemainingDistanceReachesTheStoppingDistance) {
    for (float stopping : {0.f, 1.f}) {
        SCOPED_TRACE(stopping);
        auto& a = navtest::spawnAgent(w.world(), {-5, 0, 5});
        a.setStoppingDistance(stopping);
        const Vec3 target{5, 0, 5};
        ASSERT_TRUE(a.setDestination(target));
        int frames = 0;
        // The comparison is strict, so with a stopping distance of 0 the loop ends early only when
        // the remaining distance is exactly 0. The frame limit turns an agent that never gets
        // there into a failure instead of a hang.
        while (a.remainingDistance() > a.stoppingDistance() && frames < 500) {
            w.step();
            ++frames;
        }
        EXPECT_LT(frames, 500) << "still " << a.remainingDistance() << " m to go";
        if (stopping == 0) {
            EXPECT_EQ(a.remainingDistance(), 0.f);
            EXPECT_LT(flatDistance(a.object().position(), target), 1e-3f);
            // Ten more steps show that the zero is a resting state and not a single lucky frame.
            w.step(10);
            EXPECT_EQ(a.remainingDistance(), 0.f) << "it stays there";
            EXPECT_LT(a.velocity().length(), 1e-3f);
        }
        w->destroy(a.object());
    }
}

// No step is taken in this test: the path has to be complete when setDestination returns.
TEST_F(ShopFloor, PathIsKnownAtOnceFromTheAgentToTheDestination) {
    auto& a = navtest::spawnAgent(w.world(), {-5, 0, 0});
    EXPECT_FALSE(a.hasPath());
    // An agent without a path also reports 0, so game code needs hasPath to tell "arrived" from
    // "never sent".
    EXPECT_EQ(a.remainingDistance(), 0.f);
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    EXPECT_FALSE(a.pathPending());
    auto corners = a.corners();
    // Start, at least one turn at the rack, and end; a straight path would have only two corners.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(flatDistance(corners.front(), a.object().position()), 0.01f);
    EXPECT_LT(flatDistance(corners.back(), {5, 0, 0}), 0.01f);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += engine::distance(corners[i - 1], corners[i]);
    // The remaining distance is measured along the corners, not as the straight line to the
    // target.
    EXPECT_FLOAT_EQ(a.remainingDistance(), length);

    // The floor ends at x = 10. A refused destination must leave the current path and destination
    // untouched.
    EXPECT_FALSE(a.setDestination({50, 0, 0})) << "off the mesh";
    EXPECT_LT(flatDistance(a.destination(), {5, 0, 0}), 0.01f) << "the old path stays";
    EXPECT_TRUE(a.hasPath());
}

TEST_F(ShopFloor, StoppedAgentStandsStillAndResumesItsPath) {
    auto& a = navtest::spawnAgent(w.world(), {-8, 0, 6});
    ASSERT_TRUE(a.setDestination({8, 0, 6}));
    w.run(1);
    // Makes sure the agent is really walking, otherwise standing still later would prove nothing.
    ASSERT_GT(a.velocity().length(), 3.f);

    a.setStopped(true);  // slows down at its acceleration
    // The first second is for slowing down; only the second one must show no movement at all.
    w.run(1);
    Vec3 stoppedAt = a.object().position();
    w.run(1);
    EXPECT_EQ(a.object().position(), stoppedAt);
    EXPECT_TRUE(a.hasPath());

    a.setStopped(false);
    // No new destination is given, so arriving shows that the stop kept the path.
    ASSERT_TRUE(walkUntilNear(a, {8, 0, 6}, 0.3f, 8));

    ASSERT_TRUE(a.setDestination({-8, 0, 6}));
    w.run(1);
    a.setStopped(true);
    // Clearing the velocity skips the slowing down, so the very next step must leave the position
    // exactly unchanged.
    a.setVelocity(Vec3::zero());  // stop dead
    Vec3 at = a.object().position();
    w.step();
    EXPECT_EQ(a.object().position(), at);
    EXPECT_EQ(a.velocity(), Vec3::zero());
}

// One case speeds up and the other slows down. The lane at z = 8 is clear of the rack, and even
// the longer case covers roughly 13 of its 18 m, so arrival does not disturb the measured speed.
TEST_F(ShopFloor, SpeedChangesTakeEffectOnTheNextFrames) {
    struct Case {
        float first, then;
    } cases[] = {{2, 5}, {5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto& a = navtest::spawnAgent(w.world(), {-9, 0, 8});
        a.setSpeed(c.first);
        ASSERT_TRUE(a.setDestination({9, 0, 8}));
        w.run(1.5f);
        EXPECT_NEAR(a.velocity().length(), c.first, 0.05f);
        // Root-motion walkers set the speed every frame.
        for (int i = 0; i < 50; ++i) {
            a.setSpeed(c.then);
            w.step();
        }
        EXPECT_NEAR(a.velocity().length(), c.then, 0.05f);
        Vec3 from = a.object().position();
        w.run(0.5f);
        // Compares the distance really covered with the speed: at 5 m/s half a second gives 2.5 m,
        // at 1 m/s it gives 0.5 m.
        EXPECT_NEAR(engine::distance(from, a.object().position()), c.then * 0.5f, 0.05f);
        w->destroy(a.object());
    }
}

// Switching off drops the path but leaves the object alone; switching on moves the object to the
// nearest mesh point straight away, without a step.
TEST_F(ShopFloor, SwitchedOffAgentKeepsItsPlaceAndSnapsToTheMeshWhenSwitchedOn) {
    auto& a = navtest::spawnAgent(w.world(), {-5, 0, 0});
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    w.run(0.5f);
    a.setEnabled(false);
    Vec3 at = a.object().position();
    w.run(1);
    EXPECT_EQ(a.object().position(), at);
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.setDestination({5, 0, 0})) << "a switched-off agent goes nowhere";

    a.object().setPosition({0, 1.5f, 0.5f});  // on top of the rack, off the walkable floor
    a.setEnabled(true);
    Vec3 snapped = a.object().position();
    EXPECT_TRUE(a.onMesh());
    EXPECT_FALSE(a.hasPath()) << "switching off dropped the path";
    EXPECT_NEAR(snapped.y, 1.5f, 0.05f) << "the nearest mesh point is the rack's top";

    a.object().setPosition({1.2f, 0.5f, 0});  // beside the rack, in the air
    // Off and on again with no step between, so the snap comes from switching on and not from the
    // agent following its moved object.
    a.setEnabled(false);
    a.setEnabled(true);
    snapped = a.object().position();
    EXPECT_NEAR(snapped.y, 0, 0.05f);
    // The rack's side is at x = 1 and the agent's radius is 0.4, less 0.1 of tolerance: at least
    // 1.3, so the agent must be pushed out from 1.2.
    EXPECT_GE(snapped.x, 1 + 0.4f - 0.1f) << "a radius clear of the rack";
    w.run(1);
    EXPECT_EQ(a.object().position(), snapped) << "standing without a destination";
}

TEST_F(ShopFloor, WarpAndTeleportsKeepTheDestination) {
    auto& a = navtest::spawnAgent(w.world(), {-5, 0, -8});
    ASSERT_TRUE(a.setDestination({5, 0, -8}));
    w.run(0.5f);
    ASSERT_TRUE(a.warp({-5, 0, 8}));
    EXPECT_LT(flatDistance(a.object().position(), {-5, 0, 8}), 0.01f);
    // The path is laid again from the new place, yet still ends at the destination given before
    // the warp.
    EXPECT_LT(flatDistance(a.corners().back(), {5, 0, -8}), 0.01f);
    EXPECT_FALSE(a.warp({40, 0, 0})) << "nowhere near the mesh";

    // Game code moves the object itself: the agent follows, or waits where it was put when that is
    // away from the mesh.
    a.object().setPosition({40, 0, 0});
    // The agent notices a moved object during a step, so onMesh is only meaningful after it.
    w.step();
    EXPECT_FALSE(a.onMesh());
    EXPECT_EQ(a.object().position(), (Vec3{40, 0, 0}));
    a.object().setPosition({8, 0, 8});
    w.step();
    EXPECT_TRUE(a.onMesh());
    EXPECT_LT(flatDistance(a.object().position(), {8, 0, 8}), 0.2f);
    // The destination was set once, before the warp and both teleports; reaching it shows that it
    // survived them, including the time off the mesh.
    ASSERT_TRUE(walkUntilNear(a, {5, 0, -8}, 0.3f, 10));
}

// Uses its own world because the fixture would bake before the agent exists.
TEST(NavAgent, AgentsSwitchedOnBeforeTheBakeJoinWithTheirDestination) {
    engine::testing::World w;
    auto& a = navtest::spawnAgent(w.world(), {-5, 0.6f, 0});
    EXPECT_FALSE(a.onMesh());
    // False means there is no path yet, but the request is remembered: pathPending turns true and
    // the later bake answers it.
    EXPECT_FALSE(a.setDestination({5, 0, 0}));
    EXPECT_TRUE(a.pathPending());
    w.run(0.5f);
    EXPECT_EQ(a.object().position(), (Vec3{-5, 0.6f, 0})) << "nothing moves without a mesh";

    ASSERT_TRUE(w->service<NavMesh>().bake(navtest::floorWith(-10, -10, 10, 10, {kRack})));
    // Checked without a step in between: the bake itself puts waiting agents on the mesh and finds
    // their paths.
    EXPECT_TRUE(a.onMesh());
    EXPECT_NEAR(a.object().position().y, 0, 0.05f);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    w.run(6);
    EXPECT_LT(flatDistance(a.object().position(), {5, 0, 0}), 0.3f);
}

TEST(NavAgent, MoreAgentsThanTheFirstCrowdHoldsAllWalk) {
    engine::testing::World w;
    ASSERT_TRUE(w->service<NavMesh>().bake(navtest::floorWith(-20, -20, 20, 20, {})));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // A grid of ten by ten, 1.2 m apart; i / 10 is an integer division that gives the row.
        // Agent 37 starts at x = -18 + 7 * 1.2 = -9.6 and z = -18 + 3 * 1.2 = -14.4.
        auto& a = navtest::spawnAgent(w.world(), {-18.f + (i % 10) * 1.2f, 0, -18.f + (i / 10) * 1.2f});
        // Shifting by 20 m keeps the targets between 2 and 12.8, inside the floor that ends at 20.
        ASSERT_TRUE(a.setDestination({a.object().position().x + 20, 0, a.object().position().z + 20}));
        agents.push_back(&a);
    }
    EXPECT_EQ(w->service<NavMesh>().agentsOnCrowd(), 100);
    w.run(1);
    for (NavAgent* a : agents) {
        EXPECT_TRUE(a->hasPath());
        EXPECT_GT(a->velocity().length(), 1.f);
    }
}

// The two scenes have floors side by side, x from -10 to 10 and from 11 to 30, so an agent's x
// tells which mesh it was placed on.
TEST(NavAgent, ANewSceneAgentStandsWhereItWasAuthoredNotOnTheOldMesh) {
    engine::testing::World w;
    auto& mesh = w->service<NavMesh>();
    mesh.setGeometrySource([](engine::World& world, engine::NavGeometry& g) {
        if (world.activeScene() == "Street")
            g = navtest::floorWith(-10, -5, 10, 5, {});
        else
            g = navtest::floorWith(11, -5, 30, 5, {});
    });
    w->registerScene("Street", [](engine::World&) {});
    w->registerScene("Shop", [](engine::World& world) { navtest::spawnAgent(world, {12, 0, 0}, "Clerk"); });
    w->loadScene("Street");
    auto& keeper = navtest::spawnAgent(w.world(), {8, 0, 0}, "Keeper");
    // Keeps this agent alive through the second load, so it meets a mesh that does not reach its
    // place at x = 8.
    w->dontDestroyOnLoad(keeper.object());
    w->loadScene("Shop");
    auto* clerk = w->find("Clerk")->get<NavAgent>();
    ASSERT_TRUE(clerk->onMesh());
    // Had the clerk been put on the Street mesh, it would stand at an x below 10.
    EXPECT_NEAR(clerk->object().position().x, 12, 0.05f);
    EXPECT_FALSE(keeper.onMesh()) << "the new floor is more than 3 m away";
    keeper.object().setPosition({14, 0, 2});
    w.step();
    EXPECT_TRUE(keeper.onMesh()) << "it joins once it stands near the mesh";
}

// A scripted rush: agents cross each other's paths, stop, change speed and are switched off and on.
std::vector<Vec3> scriptedRun() {
    engine::testing::World w;
    w->service<NavMesh>().bake(navtest::floorWith(-10, -10, 10, 10, {kRack, {{5, 0, 5}, {1, 1, 1}, 30}}));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        // Even agents start on the left and odd ones on the right. Start and target mirror each
        // other through the origin, as in (8, -3.5) to (-8, 3.5) for agent 1, so the straight
        // lines all meet at the rack.
        float side = i % 2 ? 1.f : -1.f;
        auto& a = navtest::spawnAgent(w.world(), {8 * side, 0, -6.f + 2.5f * i});
        a.setDestination({-8 * side, 0, 6.f - 2.5f * i});
        agents.push_back(&a);
    }
    std::vector<Vec3> trace;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 50) agents[1]->setStopped(true);
        if (frame == 90) agents[1]->setStopped(false);
        if (frame == 70) agents[2]->setEnabled(false);
        // Switching off dropped the path, so the agent needs a destination again.
        if (frame == 100) agents[2]->setEnabled(true), agents[2]->setDestination({0, 0, 8});
        agents[3]->setSpeed(2.5f + 0.01f * static_cast<float>(frame % 40));
        w.step(1, 0.0167f);
        for (NavAgent* a : agents) trace.push_back(a->object().position());
    }
    return trace;
}

TEST(NavAgent, TheSameScriptedRunGivesIdenticalPositions) {
    auto first = scriptedRun();
    auto second = scriptedRun();
    ASSERT_EQ(first.size(), second.size());
    // The comparison is exact, without a tolerance. A failing index names frame and agent: sample
    // 1000 is frame 166, agent 4.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace
