#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;
using engine::CharacterController;

// Walks a capsule as the player body does: its own gravity, a velocity, one move per frame.
class Walker : public engine::Component {
public:
    Vec3 walk;            // horizontal velocity, units per second
    float fallSpeed = 0;  // vertical, accumulated under gravity while in the air
    float lowestFallSpeed = 0;
    void update() override {
        auto& cc = *get<CharacterController>();
        float dt = world().time().deltaTime;
        if (cc.isGrounded() && fallSpeed < 0) fallSpeed = -2;
        fallSpeed -= 9.81f * dt;
        cc.move((walk + Vec3{0, fallSpeed, 0}) * dt);
        lowestFallSpeed = std::min(lowestFallSpeed, cc.velocity().y);
    }
};

// A floor whose top is at 0 for x < 5, a lower floor at -3 beyond it.
class CharacterScene : public ::testing::Test {
protected:
    void SetUp() override {
        floor(w.world(), 0, {10, 1, 10}, {0, 0, 0});
        floor(w.world(), -3, {20, 1, 20}, {10, 0, 0});
        player = &w->create("Player");
        cc = &player->add<CharacterController>();
        walker = &player->add<Walker>();
    }
    engine::testing::World w;
    Object* player = nullptr;
    CharacterController* cc = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterScene, StandsGroundedOnTheFloor) {
    player->setPosition({0, 0.5f, 0});
    w.step(30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(cc->collisionFlags() & engine::kCollidedBelow);
    EXPECT_NEAR(player->position().y, 0, 0.03f);
    EXPECT_NEAR(cc->velocity().y, 0, 0.01f);
}

TEST_F(CharacterScene, WalkingOffALedgeFallsAndReportsTheVerticalSpeed) {
    w.step(10);
    walker->walk = {3, 0, 0};
    bool leftTheLedge = false;
    for (int i = 0; i < 120 && !leftTheLedge; ++i) {
        w.step();
        leftTheLedge = !cc->isGrounded();
    }
    ASSERT_TRUE(leftTheLedge);
    EXPECT_GT(player->position().x, 4.4f);
    w.step(20);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, -3) << "falling, not floating";
    EXPECT_NEAR(cc->velocity().y, walker->fallSpeed, 0.2f);
    EXPECT_NEAR(cc->velocity().x, 3, 0.01f);
    w.step(60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, -3, 0.03f);
    EXPECT_LT(walker->lowestFallSpeed, -7) << "a hard landing's speed was visible";
}

TEST_F(CharacterScene, ChangingHeightWithTheCentreKeepsTheFeetOnTheGround) {
    w.step(10);
    // The crouch: height 2 -> 1 and the centre lowered by half of the difference.
    for (float h : {1.6f, 1.2f, 1.0f}) {
        cc->height = h;
        cc->center = {0, 1 - (2 - h) / 2, 0};
        w.step(2);
        EXPECT_TRUE(cc->isGrounded()) << h;
        EXPECT_NEAR(player->position().y, 0, 0.03f) << h;
    }
    auto top = physics(w.world()).raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, player);
    EXPECT_NEAR(top->point.y, 1, 0.01f) << "the capsule is 1 tall now";
    cc->height = 2;
    cc->center = {0, 1, 0};
    w.step(2);
    EXPECT_NEAR(player->position().y, 0, 0.03f);
}

TEST_F(CharacterScene, SlidesAlongWallsAndClimbsOnlyLowSteps) {
    box(w.world(), "Wall", {0, 1, 3}, {10, 2, 1});         // face at z = 2.5
    box(w.world(), "Step", {-3, 0.1f, 0}, {1, 0.2f, 4});   // 0.2 high: climbed
    box(w.world(), "Crate", {3, 0.25f, 0}, {1, 0.5f, 4});  // 0.5 high: blocks
    w.step(10);
    walker->walk = {1, 0, 3};  // into the wall at a slant
    w.step(50);
    EXPECT_NEAR(player->position().z, 2.5f - 0.5f, 0.05f) << "stopped by the wall's face";
    EXPECT_GT(player->position().x, 0.9f) << "slid along it";
    EXPECT_TRUE(cc->isGrounded());

    player->setPosition({-5, 0, 0});
    walker->walk = {2, 0, 0};
    w.step(60);
    EXPECT_NEAR(player->position().y, 0.2f, 0.03f) << "on top of the step";
    EXPECT_GT(player->position().x, -3);

    player->setPosition({1, 0, 0});
    w.step(60);
    EXPECT_NEAR(player->position().x, 2.5f - 0.5f, 0.05f) << "against the crate";
    EXPECT_TRUE(cc->collisionFlags() & engine::kCollidedSides);
    EXPECT_NEAR(player->position().y, 0, 0.03f);
}

TEST_F(CharacterScene, LookRaysAndHeadroomCastsFromInsideTheCapsuleIgnoreIt) {
    box(w.world(), "Ceiling", {0, 3.5f, 0}, {4, 1, 4});
    w.step(5);
    auto& p = physics(w.world());
    auto look = p.raycast({0, 1.6f, 0}, {0, 0, 1}, 8);  // the eye, inside the capsule
    EXPECT_FALSE(look) << "hit " << look->object->name();
    // Headroom: a sphere of the capsule's radius from the bottom of the capsule, upward.
    auto up = p.sphereCast(player->position() + Vec3{0, cc->radius, 0}, cc->radius, {0, 1, 0}, 10);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->object->name(), "Ceiling");
    EXPECT_NEAR(up->distance, 3 - 2 * cc->radius - player->position().y, 0.03f);
}

}  // namespace
