/*
 * Tests how the camera brain moves the main camera between virtual views, and how the camera turns
 * screen points into rays. The fixture builds a main camera and two inactive views; each test
 * activates and ranks them, then steps the world so that the brain picks a live view and blends
 * towards it. A step of 0 s is used to let the brain pick a view without advancing the blend. The
 * expected positions are points on the way between the two poses.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/expect.h"

namespace {

using engine::Vec3;
using engine::VirtualCamera;

struct CameraFixture : ::testing::Test {
    // Must come first, since the initialisers below all create their objects in it.
    engine::World w;
    engine::CameraBrain& brain = w.service<engine::CameraBrain>();
    engine::Camera& main = w.spawn<engine::Camera>("Main Camera");
    VirtualCamera& market = view("marketCam", {0, 0, 10}, 0);
    VirtualCamera& shop = view("ShopCam", {10, 0, 0}, 0);

    // Returns the view switched off, so that no view is live until a test activates one. Blends
    // take 1 s, which makes a step's seconds the fraction of the way in time.
    VirtualCamera& view(const char* name, Vec3 at, int priority) {
        auto& v = w.spawn<VirtualCamera>(name);
        v.object().setPosition(at);
        v.object().setEulerAngles({0, 90, 0});
        v.setPriority(priority);
        v.blendTime = 1;
        v.object().setActive(false);
        return v;
    }

    void SetUp() override {
        main.isMain = true;
        main.object().setPosition({0, 1.6f, 0});
    }
};

TEST_F(CameraFixture, WithoutAnActiveViewTheMainCameraIsLeftAlone) {
    w.step(0.1f);
    EXPECT_EQ(brain.mainCamera(), &main);
    EXPECT_EQ(brain.liveCamera(), nullptr);
    EXPECT_EQ(main.object().position(), (Vec3{0, 1.6f, 0}));
}

TEST_F(CameraFixture, TheHighestActiveViewTakesOverWithAnEasedBlend) {
    market.setPriority(11);
    market.object().setActive(true);
    w.step(0.f);  // the blend starts from the camera's pose
    EXPECT_EQ(brain.liveCamera(), &market);
    w.step(0.5f);
    // Halfway from (0, 1.6, 0) to (0, 0, 10).
    EXPECT_VEC3_NEAR(main.object().position(), {0, 0.8f, 5});  // the eased midpoint is the midpoint
    EXPECT_TRUE(brain.isBlending());
    w.step(0.5f);
    EXPECT_EQ(main.object().position(), (Vec3{0, 0, 10}));
    EXPECT_LT(engine::angle(main.object().rotation(), market.object().rotation()), 1e-3f);
    EXPECT_FALSE(brain.isBlending());

    shop.setPriority(20);
    shop.object().setActive(true);
    w.step(0.f);
    EXPECT_EQ(brain.liveCamera(), &shop);
    w.step(0.25f);
    Vec3 quarter = main.object().position();
    EXPECT_GT(quarter.x, 0.f);
    // The way from market to shop is 10 along x, so a linear blend would be at 2.5 after a quarter
    // second.
    EXPECT_LT(quarter.x, 2.5f) << "ease-in: less than a linear quarter of the way";

    shop.setPriority(0);
    shop.object().setActive(false);  // back to the counter view, from where the camera is now
    w.step(0.f);
    EXPECT_EQ(brain.liveCamera(), &market);
    // A full blend time finishes the way back, although it began at a point partly towards the
    // shop.
    w.step(1.f);
    EXPECT_EQ(main.object().position(), (Vec3{0, 0, 10}));

    market.object().setActive(false);
    w.step(0.1f);
    EXPECT_EQ(brain.liveCamera(), nullptr);
    main.object().setPosition({1, 1, 1});  // the player camera follows its eye again
    w.step(0.1f);
    // With no live view the brain must not write the pose, or this position would be overwritten.
    EXPECT_EQ(main.object().position(), (Vec3{1, 1, 1}));
}

TEST_F(CameraFixture, EqualPrioritiesGoToTheViewActivatedLastAndZeroBlendCuts) {
    market.blendTime = 0;
    shop.blendTime = 0;
    market.setPriority(10);
    shop.setPriority(10);
    // Order matters here: the market is activated second and so wins the tie.
    shop.object().setActive(true);
    market.object().setActive(true);
    w.step(0.1f);
    EXPECT_EQ(brain.liveCamera(), &market);
    EXPECT_EQ(main.object().position(), (Vec3{0, 0, 10}));
    // The value is the same as before, yet setting it again counts as the latest change and wins
    // the tie.
    shop.setPriority(10);  // re-prioritised last
    w.step(0.1f);
    EXPECT_EQ(brain.liveCamera(), &shop);
    EXPECT_EQ(main.object().position(), (Vec3{10, 0, 0}));
}

TEST_F(CameraFixture, BlendsFreezeWithTheGameUnlessTheBrainIgnoresTimeScale) {
    market.object().setActive(true);
    // Starts the blend at the main camera's pose before time is frozen.
    w.step(0.f);
    w.setTimeScale(0);
    w.step(0.5f);
    EXPECT_VEC3_NEAR(main.object().position(), {0, 1.6f, 0});
    brain.ignoreTimeScale = true;
    w.step(0.5f);
    // Only this half second counts; had the frozen one counted too, the blend would already be at
    // its end.
    EXPECT_VEC3_NEAR(main.object().position(), {0, 0.8f, 5});
}

TEST_F(CameraFixture, AScreenPointRayLeavesTheCameraThroughThatPixel) {
    main.fieldOfView = 90;                     // the top edge lies 45 degrees above the view's forward
    main.object().setEulerAngles({0, 90, 0});  // looking along +x, right is -z
    engine::Vec2 screen{1920, 1080};
    auto centre = main.screenPointToRay({960, 540}, screen);
    EXPECT_VEC3_NEAR(centre.origin, {0, 1.6f, 0});
    EXPECT_VEC3_NEAR(centre.direction, {1, 0, 0});
    // Screen y grows upward, so 1080 is the top edge. Half of 90 degrees has a tangent of 1, hence
    // equal parts forward and up.
    auto top = main.screenPointToRay({960, 1080}, screen);
    EXPECT_VEC3_NEAR(top.direction, (Vec3{1, 1, 0}.normalized()));
    // The right edge spreads by the aspect: tan = 16/9 at half a 90-degree height.
    auto right = main.screenPointToRay({1920, 540}, screen);
    // The sign is negative because right is -z in this view.
    EXPECT_VEC3_NEAR(right.direction, (Vec3{1, 0, -16.f / 9}.normalized()));
}

}  // namespace
