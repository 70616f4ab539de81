/*
 * Bakes geometry into a navigation mesh and checks the paths and nearest points it gives, then
 * which bakes fail and when a bake happens by itself. The query tests bake directly from a floor
 * with boxes and hold the returned corners against those same boxes. The later tests install a
 * geometry source instead, which is asked when a scene loads or when the first agent switches on.
 * A failed bake has to log its reason and leave no mesh behind.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "nav_scenes.h"

namespace {

using engine::NavMesh;
using engine::Vec3;
using navtest::Obstacle;

// Lists x and z only, for failure messages about paths seen from above.
std::string describe(const std::vector<Vec3>& corners) {
    std::string s;
    for (Vec3 c : corners) s += "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ") ";
    return s;
}

struct DetourCase {
    const char* name;
    std::vector<Obstacle> boxes;
};

TEST(NavMesh, PathsGoAroundObstaclesWithoutTouchingTheirFootprint) {
    // The two racks overlap in z, the first from -2.5 to 3.5 and the second from -3.5 to 2.5, so a
    // path has to clear both of them.
    const DetourCase cases[] = {
        {"rack across the way", {{{0, 0, 0}, {1, 0.75f, 3}}}},
        {"rack turned 45 degrees", {{{0, 0, 0}, {0.5f, 1, 3}, 45}}},
        {"wall with a gap at one end", {{{0, 0, -1.5f}, {0.2f, 1.5f, 6.5f}}}},
        {"two racks in a row", {{{-1.5f, 0, 0.5f}, {0.5f, 1, 3}}, {{1.5f, 0, -0.5f}, {0.5f, 1, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        auto& mesh = w->service<NavMesh>();
        ASSERT_TRUE(mesh.bake(navtest::floorWith(-10, -10, 10, 10, c.boxes)));
        auto corners = mesh.findPath({-6, 0, 0}, {6, 0, 0});
        ASSERT_GE(corners.size(), 3u) << "a straight line would cross the obstacle: " << describe(corners);
        EXPECT_NEAR(corners.front().x, -6, 0.05f);
        EXPECT_NEAR(corners.back().x, 6, 0.05f);
        EXPECT_NEAR(corners.back().z, 0, 0.05f);
        for (size_t i = 0; i < corners.size(); ++i)
            for (const Obstacle& box : c.boxes) {
                // Corners and segments are both checked, because two corners outside a box can
                // still be joined by a line through it.
                EXPECT_FALSE(box.covers(corners[i])) << "corner " << i << ": " << describe(corners);
                if (i > 0) {
                    EXPECT_FALSE(box.crossedBy(corners[i - 1], corners[i]))
                        << "segment " << i << ": " << describe(corners);
                }
            }
    }
}

TEST(NavMesh, SurfacesWithinClimbAreReachableAndHigherOnesAreNot) {
    struct Case {
        const char* name;
        float height;
        bool reachable;
    } cases[] = {{"step of 0.3 m", 0.3f, true}, {"rack of 1.5 m", 1.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        auto& mesh = w->service<NavMesh>();
        // The centre lies on the floor and half.y is half the height, so the top is at y =
        // c.height, exactly where the path is asked to end.
        Obstacle block{{4, 0, 0}, {2, c.height / 2, 2}};
        ASSERT_TRUE(mesh.bake(navtest::floorWith(-10, -10, 10, 10, {block})));
        auto corners = mesh.findPath({-5, 0, 0}, {4, c.height, 0});
        // An unreachable goal still gives a path: it leads to a place near the goal, so callers
        // must look at the last corner to know whether they get there.
        ASSERT_FALSE(corners.empty());
        Vec3 end = corners.back();
        if (c.reachable) {
            EXPECT_NEAR(end.x, 4, 0.05f);
            EXPECT_NEAR(end.y, c.height, 0.05f);
        } else {
            EXPECT_LT(end.y, 0.05f) << "the path must end on the floor beside the rack";
            // The footprint test ignores height, so it rules out an end on top of the block as
            // well as inside it.
            EXPECT_FALSE(block.covers(end));
        }
    }
}

TEST(NavMesh, NearestPointKeepsClearOfWallsByTheAgentRadius) {
    engine::testing::World w;
    auto& mesh = w->service<NavMesh>();
    Obstacle wall{{0, 0, 0}, {0.2f, 1.5f, 5}};
    ASSERT_TRUE(mesh.bake(navtest::floorWith(-10, -10, 10, 10, {wall})));
    Vec3 out;
    // The point is 0.1 m from the wall's face at x = 0.2, closer than an agent's centre may come.
    ASSERT_TRUE(mesh.findNearest({0.3f, 0, 0}, 2, out)) << "just beside the wall";
    // Wall face 0.2 plus agent radius 0.4, less 0.1 of tolerance: the answer has to lie at x = 0.5
    // or beyond.
    EXPECT_GE(out.x, 0.2f + 0.4f - 0.1f);
    EXPECT_NEAR(out.y, 0, 0.05f);
    EXPECT_FALSE(mesh.findNearest({0, 0, 30}, 2, out)) << "far off the floor";
}

// Broken or unusable geometry must make the whole bake fail, even when the rest of it is a good
// floor.
TEST(NavMesh, ABakeWithNothingWalkableLogsAnErrorAndLeavesNoMesh) {
    engine::NavGeometry wallOnly;
    wallOnly.addBox({0, 1, 0}, {0.2f, 1, 5});  // its top is too narrow to stand on
    engine::NavGeometry badIndex = navtest::floorWith(-5, -5, 5, 5, {});
    badIndex.triangles.back() = 99;
    engine::NavGeometry downward;
    // The winding decides the side: (10, 0, 0) cross (0, 0, 10) is (0, -100, 0), which points
    // down.
    downward.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
    downward.triangles = {0, 1, 2};  // faces down: a ceiling
    // A scenery object thrown to infinity (or to NaN) by a broken transform.
    engine::NavGeometry farAway = navtest::floorWith(-5, -5, 5, 5, {});
    farAway.vertices.push_back({std::numeric_limits<float>::infinity(), 0, 0});
    // The bad vertex was appended last, so its index is size - 1. The triangle makes it part of
    // the surface instead of a stray point.
    farAway.triangles.insert(farAway.triangles.end(), {0, 1, static_cast<int>(farAway.vertices.size()) - 1});
    engine::NavGeometry nanFirst = navtest::floorWith(-5, -5, 5, 5, {});
    // Comparisons with NaN are false, so a plain minimum or maximum over the vertices can pass
    // over it; it needs a check of its own.
    nanFirst.vertices[0].y = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        engine::NavGeometry geometry;
        const char* says;
    } cases[] = {{"nothing at all", {}, "no static geometry"},
                 {"a point at infinity", farAway, "not finite"},
                 {"a point that is not a number", nanFirst, "not finite"},
                 {"a lone wall", wallOnly, "no walkable surface"},
                 {"a ceiling", downward, "no walkable surface"},
                 {"an index past the vertices", badIndex, "out of range"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        auto& mesh = w->service<NavMesh>();
        // A good mesh comes first, so that hasMesh being false afterwards shows it was removed and
        // not merely never made.
        ASSERT_TRUE(mesh.bake(navtest::floorWith(-5, -5, 5, 5, {})));
        EXPECT_FALSE(mesh.bake(c.geometry));
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "navigation mesh bake produced no mesh"));
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, c.says));
        EXPECT_FALSE(mesh.hasMesh()) << "the previous mesh must not outlive a failed bake";
        EXPECT_TRUE(mesh.findPath({0, 0, 0}, {1, 0, 1}).empty());
    }
}

TEST(NavMesh, BakesWhenASceneLoadsAndAnEmptySceneLogsAnError) {
    engine::testing::World w;
    auto& mesh = w->service<NavMesh>();
    bool shopHasFloor = true;
    // The flag is captured by reference, so clearing it changes what the next load bakes. The
    // source then leaves the geometry empty.
    mesh.setGeometrySource([&](engine::World&, engine::NavGeometry& g) {
        if (shopHasFloor) g = navtest::floorWith(-5, -5, 5, 5, {});
    });
    w->registerScene("Shop", [](engine::World&) {});
    w->loadScene("Shop");
    EXPECT_TRUE(mesh.hasMesh());
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);

    shopHasFloor = false;
    // Loading the same scene again bakes anew, and the floor from the first load must not remain.
    w->loadScene("Shop");
    EXPECT_FALSE(mesh.hasMesh());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no static geometry"));
}

TEST(NavMesh, AServiceMadeAfterItsSceneLoadedBakesAsItsFirstAgentSwitchesOn) {
    engine::testing::World w;
    w->registerScene("Shop", [](engine::World&) {});
    w->loadScene("Shop");
    auto& mesh = w->service<NavMesh>();  // made after the load: no bake yet
    // Installing a source does not bake; the mesh is still missing until an agent asks for it.
    mesh.setGeometrySource(
        [](engine::World&, engine::NavGeometry& g) { g = navtest::floorWith(-5, -5, 5, 5, {}); });
    EXPECT_FALSE(mesh.hasMesh());
    // The first customer is spawned during the day; it stands on the mesh at once.
    auto& agent = navtest::spawnAgent(w.world(), {2, 0, 2});
    // No step has run since the spawn, so the bake happened while the agent was being added.
    EXPECT_TRUE(mesh.hasMesh());
    EXPECT_TRUE(agent.onMesh());
}

}  // namespace
