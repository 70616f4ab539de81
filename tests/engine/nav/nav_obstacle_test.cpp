#include "engine/nav/nav_obstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_mesh.h"
#include "engine/testing/test_world.h"
#include "nav_scenes.h"

namespace {

using engine::NavMesh;
using engine::NavObstacle;
using engine::Vec3;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A walker whose straight path crosses someone standing (or walking across it) steers around them and
// still arrives; without the obstacle the same walk goes straight through that spot.
TEST(NavObstacle, AWalkerSteersAroundSomeoneOnItsPathAndArrives) {
    struct Case {
        const char* what;
        bool obstacle;
        Vec3 moving;  // the obstacle's own walk (m/s)
    } cases[] = {
        {"nobody there", false, {}},
        {"someone standing", true, {}},
        {"someone walking across", true, {0, 0, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::World w;
        ASSERT_TRUE(w->service<NavMesh>().bake(navtest::floorWith(-10, -10, 10, 10, {})));
        auto& walker = navtest::spawnAgent(w.world(), {-5, 0, 0});
        const Vec3 start = c.moving * -2.f;  // crossing the walker's path when it gets there
        auto& person = w->create("Person");
        person.setPosition(start);
        if (c.obstacle) person.add<NavObstacle>().setRadius(0.4f);
        const Vec3 target{5, 0, 0};
        ASSERT_TRUE(walker.setDestination(target));
        float closest = 100;
        bool arrived = false;
        for (float t = 0; t < 10 && !arrived; t += 0.02f) {
            person.setPosition(start + c.moving * std::min(t, 4.f));
            w.step();
            closest = std::min(closest, flatDistance(walker.object().position(), person.position()));
            arrived = flatDistance(walker.object().position(), target) < 0.3f;
        }
        EXPECT_TRUE(arrived);
        if (c.obstacle)
            EXPECT_GT(closest, 0.7f) << "the walker (0.4 m) keeps off the person (0.4 m)";
        else
            EXPECT_LT(closest, 0.2f) << "the walk crosses the person's spot";
    }
}

TEST(NavObstacle, IsNoWalkerAndLeavesTheCrowdWhenSwitchedOff) {
    engine::testing::World w;
    NavMesh& mesh = w->service<NavMesh>();
    ASSERT_TRUE(mesh.bake(navtest::floorWith(-10, -10, 10, 10, {})));
    auto& person = w->create("Person");
    auto& obstacle = person.add<NavObstacle>();
    w.step();
    EXPECT_TRUE(obstacle.onMesh());
    EXPECT_EQ(mesh.agentsOnCrowd(), 0);
    person.setPosition({0, 0, 30});  // off the floor
    w.step();
    EXPECT_FALSE(obstacle.onMesh());
    person.setPosition({1, 0, 1});
    w.step();
    EXPECT_TRUE(obstacle.onMesh()) << "back on the floor";
    obstacle.setEnabled(false);
    EXPECT_FALSE(obstacle.onMesh());
    // A walker's path through the spot is not blocked by a switched-off obstacle.
    auto& walker = navtest::spawnAgent(w.world(), {-5, 0, 1});
    ASSERT_TRUE(walker.setDestination({5, 0, 1}));
    float closest = 100;
    for (int i = 0; i < 500; ++i) {
        w.step();
        closest = std::min(closest, flatDistance(walker.object().position(), person.position()));
    }
    EXPECT_LT(closest, 0.2f);
}

}  // namespace
