/*
 * Checks the rotation and position conventions of engine objects and the conversion between local
 * and world space. Most tests place objects in a fresh world, change their pose and compare the
 * result with vectors worked out by hand, allowing for float error. They fix the axes that other
 * code depends on: forward is +z without rotation, and a positive yaw turns it towards +x.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/expect.h"

namespace {

using engine::Quat;
using engine::Vec3;

TEST(Transform, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    for (auto c : std::vector<Case>{{{0, 90, 0}, {0, 90, 0}},
                                    {{-30, 0, 0}, {330, 0, 0}},
                                    {{10, 20, 30}, {10, 20, 30}},
                                    {{0, 450, 0}, {0, 90, 0}},
                                    {{0, -0.0001f, 0}, {0, 359.9999f, 0}}}) {
        EXPECT_VEC3_NEAR(Quat::euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
}

TEST(Transform, YawTurnsForwardTowardsRight) {
    engine::World w;
    auto& o = w.create("O");
    o.setEulerAngles({0, 90, 0});
    EXPECT_VEC3_NEAR(o.forward(), {1, 0, 0});
    // Sets the whole rotation anew, so the yaw from before does not remain.
    o.setEulerAngles({90, 0, 0});  // pitch down
    EXPECT_VEC3_NEAR(o.forward(), {0, -1, 0});
}

TEST(Transform, ChildWorldPoseAndReparentingWithOrWithoutKeepingIt) {
    engine::World w;
    auto& parent = w.create("P");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    auto& child = parent.createChild("C");
    child.setLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns
    // it to (2,0,0), and adding the parent's (10,0,0) gives (12,0,0).
    EXPECT_VEC3_NEAR(child.position(), {12, 0, 0});
    child.setPosition({10, 0, 0});
    EXPECT_VEC3_NEAR(child.localPosition(), {0, 0, 0});

    child.setLocalPosition({0, 0, 1});
    child.setParent(nullptr, true);
    EXPECT_VEC3_NEAR(child.position(), {12, 0, 0});
    // Without the parent's scale of 2, the child must take that scale itself to keep its size in
    // the world.
    EXPECT_VEC3_NEAR(child.localScale(), {2, 2, 2});
    // Local values stay as they are here, so the child moves in the world: local (12,0,0) now lies
    // 24 units along the parent's turned x axis.
    child.setParent(&parent, false);
    EXPECT_VEC3_NEAR(child.localPosition(), {12, 0, 0});
    EXPECT_EQ(child.parent(), &parent);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    engine::World w;
    auto& o = w.create("O");
    o.setPosition({1, 1, 1});
    o.lookAt({1, 1, 5});
    EXPECT_VEC3_NEAR(o.forward(), {0, 0, 1});
    o.lookAt({4, 1, 1});
    EXPECT_VEC3_NEAR(o.forward(), {1, 0, 0});
}

}  // namespace

namespace {

TEST(Transform, SignedDegreesGiveTheShorterTurn) {
    struct Case {
        float in, out;
    };
    // Results lie above -180 and up to 180, so both half turns give 180. For example 190 - 360 =
    // -170, and 725 loses two full turns to become 5.
    for (auto c : std::vector<Case>{{0, 0}, {190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {540, 180},
                                    {-30, -30}, {725, 5}}) {
        EXPECT_FLOAT_EQ(engine::signedDegrees(c.in), c.out) << c.in;
    }
}

}  // namespace
