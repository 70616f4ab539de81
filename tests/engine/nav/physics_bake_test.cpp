/*
 * Checks that loading a scene bakes its mesh from the physics colliders in it, with no geometry
 * source installed. The scenes are built from box colliders, and the tests then ask the mesh for
 * paths and nearest points or send an agent off. Colliders can be kept out of the bake by a flag,
 * and the mesh has to be ready for an agent spawned right after the load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/testing/test_world.h"
#include "nav_scenes.h"

namespace {

using engine::Vec3;

// The size is the full extent, not half: a floor 0.5 high centred at y = -0.25 has its top at y =
// 0.
engine::Object& box(engine::World& w, const char* name, Vec3 center, Vec3 size) {
    auto& o = w.create(name);
    o.setPosition(center);
    o.add<engine::BoxCollider>().size = size;
    return o;
}

TEST(NavMesh, BakesTheSceneFromThePhysicsWorldsStaticColliders) {
    engine::testing::World w;
    auto& mesh = w->service<engine::NavMesh>();
    w->registerScene("Shop", [](engine::World& world) {
        box(world, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
        box(world, "Wall", {0, 1.5f, -2}, {0.4f, 3, 12});  // leaves a gap beyond z = 4
    });
    w->loadScene("Shop");
    // On failure the last log line is printed, since a failed bake logs its reason; an empty log
    // is handled first.
    ASSERT_TRUE(mesh.hasMesh()) << (w.log().lines().empty() ? "" : w.log().lines().back().text);
    // The same wall as the collider in the scene, written as a floor centre and half sizes: 12 m
    // long becomes 6, reaching from z = -8 to 4.
    const navtest::Obstacle wall{{0, 0, -2}, {0.2f, 1.5f, 6}};
    auto corners = mesh.findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.back().x, 5, 0.05f);
    for (size_t i = 1; i < corners.size(); ++i) {
        // Only the corners in between are turns; the first and last are the start and the goal at
        // z = 0.
        if (i + 1 < corners.size()) {
            EXPECT_GT(corners[i].z, 4) << "turns round the wall's open end";
        }
        EXPECT_FALSE(wall.crossedBy(corners[i - 1], corners[i]));
    }
    EXPECT_NEAR(corners[1].y, 0, 0.05f) << "on the floor's top";
}

TEST(NavMesh, LeavesOutCollidersNotBakedIntoNavigation) {
    // A customer standing in the aisle when the shop loads: baked, its capsule would be an obstacle
    // under its own feet, and agents would route round the place where it stood.
    struct Case {
        bool baked;
        bool walkableWhereItStands;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baked);
        engine::testing::World w;
        auto& mesh = w->service<engine::NavMesh>();
        w->registerScene("Shop", [&c](engine::World& world) {
            box(world, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
            auto& walker = world.create("Customer");
            walker.setPosition({0, 1, 0});
            auto& capsule = walker.add<engine::CapsuleCollider>();
            capsule.radius = 0.5f;
            capsule.bakedIntoNavigation = c.baked;
            walker.add<engine::NavAgent>();
        });
        w->loadScene("Shop");
        ASSERT_TRUE(mesh.hasMesh());
        Vec3 nearest;
        ASSERT_TRUE(mesh.findNearest({0, 0, 0}, 2, nearest));
        // Compares two truths: whether the nearest mesh point is the queried spot itself, and
        // whether it should be. A baked capsule pushes the answer away from the origin.
        EXPECT_EQ(std::hypot(nearest.x, nearest.z) < 0.05f && std::fabs(nearest.y) < 0.05f,
                  c.walkableWhereItStands)
            << nearest.x << ", " << nearest.y << ", " << nearest.z;
        auto path = mesh.findPath({-5, 0, 0}, {5, 0, 0});
        ASSERT_FALSE(path.empty());
        // Two corners are just start and goal, so the path is straight; a detour adds more.
        EXPECT_EQ(path.size() == 2, c.walkableWhereItStands) << "a straight path through where it stands";
    }
}

// The shop's customer manager spawns its first customer right after the shop loaded and sends it
// on its way at once: the mesh is there for that first destination.
struct Spawner : engine::Component {
    bool answered = false, asked = false;
    void start() override {
        auto& agent = navtest::spawnAgent(world(), {-5, 0, 0}, "Customer");
        answered = agent.setDestination({5, 0, 0});
        asked = true;
    }
};

TEST(NavMesh, TheFirstAgentAfterALoadHasAMeshForItsFirstDestination) {
    struct Case {
        const char* name;
        bool spawnInFirstFrame;  // else right after the load, before any frame
    } cases[] = {{"spawned by a start on the first frame", true}, {"spawned right after the load", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        w->registerScene("Shop", [&c](engine::World& world) {
            box(world, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
            if (c.spawnInFirstFrame) world.spawn<Spawner>("CustomerManager");
        });
        w->loadScene("Shop");
        bool answered = false;
        if (c.spawnInFirstFrame) {
            // The spawner's start runs during this first step, so its answer can only be read
            // afterwards.
            w.step();
            auto* spawner = w->findComponent<Spawner>();
            ASSERT_TRUE(spawner && spawner->asked);
            answered = spawner->answered;
        } else {
            answered = navtest::spawnAgent(w.world(), {-5, 0, 0}, "Customer").setDestination({5, 0, 0});
        }
        EXPECT_TRUE(answered);
        // The log must hold nothing at all, so a bake that failed first and worked later would
        // show up here. The message is evaluated only on failure, when there is a line to print.
        EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front().text;
    }
}

}  // namespace
