/*
 * Checks movement along a polyline in three ways: measuring the line itself, walking it at a set
 * speed, and running it in a set time with an ease. The follower and animation tests configure one
 * component in a fresh world and drive it with w.step, so the elapsed time is exactly what the
 * test passes in. Results are read from the object's position and forward direction.
 */
#include "engine/animation/path.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/expect.h"

namespace {

using engine::Polyline;
using engine::Vec3;
using engine::World;

// An L-shaped route: 4 m along +z, then 2 m along +x (6 m in all).
Polyline ell() { return Polyline({{0, 0, 0}, {0, 0, 4}, {2, 0, 4}}); }

// On the open route 5 m is 1 m past the corner at 4 m, and distances outside 0 to 6 clamp to the
// ends. Closing the loop adds a 2 m side, 4 + 2 + 4 + 2 = 12, so 13 m wraps to 1 m and 11 m lies
// on that closing side, heading along -x.
TEST(Polyline, MeasuresAlongTheRouteAndWrapsWhenClosed) {
    Polyline open = ell();
    EXPECT_FLOAT_EQ(open.length(), 6.f);
    EXPECT_VEC3_NEAR(open.pointAt(5.f), {1, 0, 4});
    EXPECT_VEC3_NEAR(open.pointAt(99.f), {2, 0, 4});
    EXPECT_VEC3_NEAR(open.pointAt(-1.f), {0, 0, 0});
    EXPECT_VEC3_NEAR(open.directionAt(4.5f), {1, 0, 0});
    Polyline loop({{0, 0, 0}, {0, 0, 4}, {2, 0, 4}, {2, 0, 0}}, true);
    EXPECT_FLOAT_EQ(loop.length(), 12.f);
    EXPECT_VEC3_NEAR(loop.pointAt(13.f), {0, 0, 1});
    EXPECT_VEC3_NEAR(loop.directionAt(11.f), {-1, 0, 0});
}

TEST(PathFollower, WalksFromItsStartFractionToTheEndAndReportsOnce) {
    World w;
    auto& walker = w.create("Customer");
    auto& f = walker.add<engine::PathFollower>();
    int finished = 0;
    f.finished.addListener([&] { ++finished; });
    auto& routeObject = w.create("Route");
    routeObject.setPosition({10, 0, 0});
    auto& route = routeObject.add<engine::Route>();
    route.points = {{0, 0, 0}, {0, 0, 4}, {2, 0, 4}};
    f.follow(route, 2.f, 0.5f);  // from 3 m along, 2 m/s
    // follow places the walker at once, before any step, and the points are relative to the
    // route's object, hence x = 10.
    EXPECT_VEC3_NEAR(walker.position(), {10, 0, 3});

    w.step(0.25f);
    EXPECT_VEC3_NEAR(walker.position(), {10, 0, 3.5f});
    EXPECT_VEC3_NEAR(walker.forward(), {0, 0, 1});
    w.step(0.5f);
    EXPECT_VEC3_NEAR(walker.position(), {10.5f, 0, 4});
    EXPECT_VEC3_NEAR(walker.forward(), {1, 0, 0});
    EXPECT_EQ(finished, 0);
    w.step(10.f);
    EXPECT_VEC3_NEAR(walker.position(), {12, 0, 4});
    EXPECT_TRUE(f.isFinished());
    w.step(1.f);
    EXPECT_EQ(finished, 1);
}

TEST(PathFollower, LoopRunsOnFromTheStart) {
    World w;
    auto& f = w.spawn<engine::PathFollower>("Passer-by");
    f.path = ell();
    f.speed = 1;
    f.end = engine::PathFollower::End::Loop;
    // One 7 s frame at 1 m/s overruns the 6 m route, and the spare metre must carry over.
    w.step(7.f);
    EXPECT_NEAR(f.distance(), 1.f, 1e-4f);
    EXPECT_VEC3_NEAR(f.object().position(), {0, 0, 1});
    EXPECT_FALSE(f.isFinished());
}

TEST(PathAnimation, RunsInItsDurationWithItsEasePausesAndYoyos) {
    World w;
    auto& pa = w.spawn<engine::PathAnimation>("Pet");
    pa.path = Polyline({{0, 0, 0}, {0, 0, 10}});
    pa.duration = 2;
    pa.ease = engine::Ease::InQuad;
    pa.loop = engine::PathAnimation::Loop::Yoyo;
    pa.play();
    w.step(1.f);
    EXPECT_VEC3_NEAR(pa.object().position(), {0, 0, 2.5f});  // InQuad at half time
    pa.pause();
    w.step(1.f);
    EXPECT_VEC3_NEAR(pa.object().position(), {0, 0, 2.5f});
    pa.play();
    w.step(1.f);
    EXPECT_VEC3_NEAR(pa.object().position(), {0, 0, 10});
    w.step(1.f);  // half-way back
    // The way back mirrors the eased curve: half time gives 0.25 * 10 = 2.5 m from the start, not
    // 7.5 m as easing the return afresh would.
    EXPECT_VEC3_NEAR(pa.object().position(), {0, 0, 2.5f});
    EXPECT_VEC3_NEAR(pa.object().forward(), {0, 0, -1});
    EXPECT_TRUE(pa.isPlaying());
}

TEST(PathAnimation, AOnceAnimationFinishesAtTheEndAndStaysFinished) {
    World w;
    auto& pa = w.spawn<engine::PathAnimation>("Pet");
    pa.path = ell();
    pa.duration = 1;
    int finished = 0;
    pa.finished.addListener([&] { ++finished; });
    pa.play();
    w.step(3.f);
    EXPECT_VEC3_NEAR(pa.object().position(), {2, 0, 4});
    EXPECT_FALSE(pa.isPlaying());
    // play does not revive a finished animation; only restart does, and it moves the object back
    // without waiting for a step.
    pa.play();
    w.step(1.f);
    EXPECT_EQ(finished, 1);
    pa.restart();
    EXPECT_VEC3_NEAR(pa.object().position(), {0, 0, 0});
    EXPECT_TRUE(pa.isPlaying());
}

}  // namespace
