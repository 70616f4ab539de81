/*
 * Exercises the physics world's queries: rays, sphere casts and overlaps, with their layer masks,
 * distance limits and trigger option. Most scenes are a few unit boxes placed so that the expected
 * distance can be worked out from their faces. The later tests change objects between queries, by
 * moving, resizing, disabling or relayering them, and check what the next query sees. Some of
 * those changes are followed by a step or an explicit sync first, and others are queried at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;
using engine::kAllLayers;
using engine::layerBit;
using engine::Quat;
using engine::TriggerQuery;

// Sorting makes the comparison independent of the order in which an overlap reports objects.
// Duplicates stay in, so an object reported twice fails the test.
std::vector<std::string> names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (Object* o : objects) out.push_back(o->name());
    std::sort(out.begin(), out.end());
    return out;
}

// Two boxes ahead along +z: "Near" on layer 1 (face at z = 2.5), "Far" on layer 2 (face at z = 5.5).
class RayScene : public ::testing::Test {
protected:
    void SetUp() override {
        box(w.world(), "Near", {0, 0, 3}).setLayer(1);
        box(w.world(), "Far", {0, 0, 6}).setLayer(2);
    }
    engine::testing::World w;
};

TEST_F(RayScene, RaysTakeTheNearestHitWithinTheirMaskAndDistance) {
    struct Case {
        uint32_t mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {kAllLayers, 100, "Near", 2.5f},  // nearest of two
        {layerBit(2), 100, "Far", 5.5f},  // the nearer one is outside the mask
        {kAllLayers, 2.4f, nullptr, 0},   // both beyond the distance
        {layerBit(2), 5, nullptr, 0},     // the only one in the mask is too far
        {layerBit(0) | layerBit(3), 100, nullptr, 0},
        {kAllLayers, INFINITY, "Near", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " distance " << c.maxDistance);
        // The direction has length 2 on purpose: distances must still come out in world units, 2.5
        // for \"Near\" and not 1.25.
        auto hit = physics(w.world()).raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expected);
        // The lookup by the base type finds the box collider.
        EXPECT_EQ(hit->collider, hit->object->get<engine::Collider>());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
}

TEST_F(RayScene, RaycastAllListsEveryColliderNearestFirst) {
    // Looking back from z = 10, the far sides are hit: \"Far\" at 6.5 after 3.5 units, \"Near\" at
    // 3.5 after 6.5.
    auto hits = physics(w.world()).raycastAll({0, 0, 10}, {0, 0, -1}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Far");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_EQ(hits[1].object->name(), "Near");
}

TEST_F(RayScene, QueriesSeeTriggersOnlyWhenAsked) {
    // The zone spans z = 0.5 to 1.5, in front of \"Near\", so it would be the first hit if
    // triggers counted by default.
    box(w.world(), "Zone", {0, 0, 1}, {1, 1, 1}, true);
    EXPECT_EQ(physics(w.world()).raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Near");
    EXPECT_EQ(physics(w.world())
                  .raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, TriggerQuery::Collide)
                  ->object->name(),
              "Zone");
    EXPECT_EQ(names(physics(w.world()).overlapSphere({0, 0, 1}, 0.2f)), std::vector<std::string>{});
    EXPECT_EQ(names(physics(w.world()).overlapSphere({0, 0, 1}, 0.2f, kAllLayers, TriggerQuery::Collide)),
              std::vector<std::string>{"Zone"});
}

TEST_F(RayScene, ARayDoesNotHitTheColliderItStartsIn) {
    // The ray starts at the centre of \"Near\", and its exit through the back face must not count
    // either.
    auto hit = physics(w.world()).raycast({0, 0, 3}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Far");
}

// Moves "Near" out of the way inside an update, then looks again in the same update.
class MoveThenLook : public engine::Component {
public:
    // Must be set before the first update, which dereferences it without a check.
    Object* target = nullptr;
    std::optional<engine::RayHit> seen;
    void update() override {
        target->setPosition({10, 0, 3});
        // There is no sync between the move and this ray; the query itself has to pick up the new
        // position.
        seen = world().service<engine::PhysicsWorld>().raycast({0, 0, 0}, {0, 0, 1}, 100);
    }
};

TEST_F(RayScene, QueriesInAnUpdateSeeObjectsMovedEarlierInTheFrame) {
    // The boxes go through two steps at their old places first, so the later ray could find stale
    // positions.
    w.step(2);
    auto& looker = w.spawn<MoveThenLook>("Looker");
    looker.target = w->find("Near");
    w.step();
    ASSERT_TRUE(looker.seen);
    EXPECT_EQ(looker.seen->object->name(), "Far");

    // A second move in the same frame needs an explicit sync.
    w->find("Far")->setPosition({10, 0, 6});
    physics(w.world()).syncTransforms();
    EXPECT_FALSE(physics(w.world()).raycast({0, 0, 0}, {0, 0, 1}, 100));
}

TEST(Overlaps, BoxFindsWhatItTouchesAxisAlignedAndRotated) {
    engine::testing::World w;
    box(w.world(), "A", {0, 0, 0});
    box(w.world(), "B", {2, 0, 0});
    box(w.world(), "C", {0, 0, 2}).setLayer(4);
    box(w.world(), "D", {4, 0, 0});
    auto& p = physics(w.world());
    // The sizes given to overlapBox are half extents. Here 0.6 about x = 1 covers 0.4 to 1.6, past
    // A's face at 0.5 and B's at 1.5; with 0.4 the box covers 0.6 to 1.4 and fits in the gap.
    EXPECT_EQ(names(p.overlapBox({1, 0, 0}, {0.6f, 0.4f, 0.4f})), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(p.overlapBox({1, 0, 0}, {0.4f, 0.4f, 0.4f})), std::vector<std::string>{});
    // A long thin box: along x it reaches A, B and D; turned 90 degrees about y it reaches A and C.
    EXPECT_EQ(names(p.overlapBox({1.5f, 0, 0}, {3, 0.1f, 0.1f})), (std::vector<std::string>{"A", "B", "D"}));
    Quat turned = Quat::euler({0, 90, 0});
    EXPECT_EQ(names(p.overlapBox({0, 0, 1.5f}, {3, 0.1f, 0.1f}, turned)),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(p.overlapBox({0, 0, 1.5f}, {3, 0.1f, 0.1f}, turned, layerBit(4))),
              std::vector<std::string>{"C"});
}

TEST(SphereCasts, ReportTheFirstBlockerAndHowFarTheCentreTravelled) {
    engine::testing::World w;
    floor(w.world(), 0);
    box(w.world(), "Ceiling", {0, 3.5f, 0}, {4, 1, 4});
    auto& p = physics(w.world());
    // From just above the floor upward with radius 0.5: the top of the sphere meets the ceiling at 3.
    auto hit = p.sphereCast({0, 0.6f, 0}, 0.5f, {0, 1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ceiling");
    // The distance is that of the centre, 1.9, not of the contact point. That is why the same cast
    // limited to 1.5 finds nothing below.
    EXPECT_NEAR(hit->distance, 3 - 0.6f - 0.5f, 0.02f);
    EXPECT_NEAR(hit->normal.y, -1, 1e-3f);
    EXPECT_NEAR(hit->point.y, 3, 0.02f);
    EXPECT_FALSE(p.sphereCast({0, 0.6f, 0}, 0.5f, {0, 1, 0}, 1.5f));
    EXPECT_FALSE(p.sphereCast({0, 0.6f, 0}, 0.5f, {0, 1, 0}, 10, layerBit(3)));
}

TEST(Colliders, SizeScaleAndEnabledChangesAtRunTimeTakeEffect) {
    engine::testing::World w;
    auto& o = box(w.world(), "Crate", {0, 0, 5});
    auto& p = physics(w.world());
    // Each call casts afresh against the crate's front face, which lies half its depth before z =
    // 5.
    auto ray = [&] { return p.raycast({0, 0, 0}, {0, 0, 1}, 100); };
    EXPECT_NEAR(ray()->distance, 4.5f, 1e-3f);
    o.get<engine::BoxCollider>()->size = {1, 1, 3};
    w.step();
    // A depth of 3 puts the face at 5 - 1.5 = 3.5.
    EXPECT_NEAR(ray()->distance, 3.5f, 1e-3f);
    o.setLocalScale({1, 1, 2});
    w.step();
    // Scale multiplies size: 3 * 2 = 6 deep, so the face is at 5 - 3 = 2.
    EXPECT_NEAR(ray()->distance, 2, 1e-3f);
    o.get<engine::BoxCollider>()->setEnabled(false);
    // Unlike the size and scale changes above, switching the collider or its object off and on is
    // checked without a step in between.
    EXPECT_FALSE(ray());
    o.get<engine::BoxCollider>()->setEnabled(true);
    EXPECT_NEAR(ray()->distance, 2, 1e-3f);
    o.setActive(false);
    EXPECT_FALSE(ray());
}

// An item put down and gone to sleep, then moved to another layer (as the inventory does).
TEST(Layers, ASleepingBodyMovedToAnotherLayerIsFoundByItsNewMask) {
    engine::testing::World w;
    floor(w.world(), 0).setLayer(1);
    auto& crate = body(w.world(), "Crate", {0, 0.5f, 0});
    w.step(200);
    // Without this the test could pass on a body that is still awake and prove nothing about
    // sleeping ones.
    ASSERT_TRUE(rb(crate).sleeping());
    crate.setLayer(5);
    w.step();
    auto& p = physics(w.world());
    auto hit = p.raycast({0, 5, 0}, {0, -1, 0}, 10, engine::layerBit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate);
    // The floor is on layer 1, so it can answer neither this mask nor the one above.
    EXPECT_FALSE(p.raycast({0, 5, 0}, {0, -1, 0}, 10, engine::layerBit(0)));
}

}  // namespace
