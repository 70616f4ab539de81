// The delivery yard beside the shop, played as a player would: walking out to the van, getting in and
// out with the on-screen buttons, and the belt running all the while.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct DeliveryYard : ::testing::Test, scenes_testing::ShopPlayer {
    void walkToVan() { walk({{0, 0.8f}, {0, -1.2f}, {-10, -3.2f}, {-15.2f, -3.2f}}); }
    engine::Vec3 camera() { return at("Main Camera").position(); }
    // Pushes forward for a moment and says how far the feet went.
    float stepForward() {
        engine::Vec3 before = feet();
        input().setAxis("Vertical", 1);
        w.run(0.4f, kDt);
        input().setAxis("Vertical", 0);
        w.run(0.1f, kDt);
        return (feet() - before).length();
    }
};

TEST_F(DeliveryYard, GettingIntoTheVanSeatsTheViewAndGettingOutGivesWalkingBackAMomentLater) {
    EXPECT_FALSE(shown("ActionButtons/EnterVan"));
    walkToVan();
    ASSERT_TRUE(shown("ActionButtons/EnterVan"));
    EXPECT_EQ(text("ActionButtons/EnterVan/Label"), "Get in");

    ASSERT_TRUE(tap("ActionButtons/EnterVan"));
    EXPECT_FALSE(shown("ActionButtons/EnterVan"));
    EXPECT_TRUE(shown("ActionButtons/LeaveVan"));
    w.run(1, kDt);
    engine::Vec3 seat = at("Shop/DeliveryVan/DriverView").position();
    EXPECT_LT((camera() - seat).length(), 0.05f) << "the view is the driver's";
    EXPECT_LT(stepForward(), 0.01f) << "no walking from the driver's seat";

    // Out and straight back in: the walking that would come back half a second later does not.
    ASSERT_TRUE(tap("ActionButtons/LeaveVan"));
    EXPECT_FALSE(shown("ActionButtons/LeaveVan"));
    EXPECT_TRUE(shown("ActionButtons/EnterVan"));
    w.run(0.2f, kDt);
    ASSERT_TRUE(tap("ActionButtons/EnterVan"));
    w.run(1, kDt);
    EXPECT_LT((camera() - seat).length(), 0.05f);
    EXPECT_LT(stepForward(), 0.01f) << "back in the seat, still no walking";

    // Out for good: the view is the player's own again, and after a moment they walk.
    ASSERT_TRUE(tap("ActionButtons/LeaveVan"));
    w.run(1, kDt);
    EXPECT_GT((camera() - seat).length(), 1);
    EXPECT_GT(stepForward(), 0.5f);
    walk({{-10, -3.2f}});
    EXPECT_FALSE(shown("ActionButtons/EnterVan")) << "away from the van, no offer to get in";
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(DeliveryYard, TheBeltRunsAllTheWhile) {
    auto& belt = at("Shop/ConveyorBelt/Belt");
    auto offset = [&] {
        return belt.get<engine::Renderer>()->sharedMaterials[0]->getTextureOffset("_MainTex");
    };
    float before = offset().y;
    w.run(0.5f, kDt);
    EXPECT_GT(offset().y, before + 0.5f) << "the belt's surface slides";
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
