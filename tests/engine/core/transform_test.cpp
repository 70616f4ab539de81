#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    for (auto c : std::vector<Case>{{{0, 90, 0}, {0, 90, 0}},
                                    {{-30, 0, 0}, {330, 0, 0}},
                                    {{10, 20, 30}, {10, 20, 30}},
                                    {{0, 450, 0}, {0, 90, 0}},
                                    {{0, -0.0001f, 0}, {0, 359.9999f, 0}}}) {
        expectNear(Quat::euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
}

TEST(Transform, YawTurnsForwardTowardsRight) {
    engine::World w;
    auto& o = w.create("O");
    o.setEulerAngles({0, 90, 0});
    expectNear(o.forward(), {1, 0, 0});
    o.setEulerAngles({90, 0, 0});  // pitch down
    expectNear(o.forward(), {0, -1, 0});
}

TEST(Transform, ChildWorldPoseAndReparentingWithOrWithoutKeepingIt) {
    engine::World w;
    auto& parent = w.create("P");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    auto& child = parent.createChild("C");
    child.setLocalPosition({0, 0, 1});
    expectNear(child.position(), {12, 0, 0});
    child.setPosition({10, 0, 0});
    expectNear(child.localPosition(), {0, 0, 0});

    child.setLocalPosition({0, 0, 1});
    child.setParent(nullptr, true);
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.localScale(), {2, 2, 2});
    child.setParent(&parent, false);
    expectNear(child.localPosition(), {12, 0, 0});
    EXPECT_EQ(child.parent(), &parent);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    engine::World w;
    auto& o = w.create("O");
    o.setPosition({1, 1, 1});
    o.lookAt({1, 1, 5});
    expectNear(o.forward(), {0, 0, 1});
    o.lookAt({4, 1, 1});
    expectNear(o.forward(), {1, 0, 0});
}

}  // namespace
