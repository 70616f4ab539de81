/*
 * Runs the first-person player on a simulated floor and checks looking, walking, crouching, hard
 * landings, spawning, dropping and footsteps, then a simpler mover that walks and jumps. The
 * Player fixture holds the world, and build() fills it, so a test calls build() before touching
 * the pointers. Input is set on the input service and stays until changed, while frames or seconds
 * are run to let it act. The results are read from the body, the eye, the capsule and the audio
 * history.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/testing/test_world.h"
#include "game/core/camera_helpers.h"
#include "game/core/game_controll.h"

namespace game {
namespace {

/// Counts the drops the "Drop" button asks for.
class FakeInventory : public engine::Component, public DropsItem {
public:
    int drops = 0;
    ENGINE_TYPE(FakeInventory)
    void DropItem() override { ++drops; }
};

// The pointers are null until build() runs; the objects behind them belong to the world.
struct Player : ::testing::Test {
    engine::testing::World w;
    PlayerController* pc = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::Object* body = nullptr;
    engine::Object* eye = nullptr;
    GameControll* gc = nullptr;
    FakeInventory* hand = nullptr;

    engine::Input& input() { return w->service<engine::Input>(); }

    /// A floor, and the player standing on it at `feet` (the body's origin is the capsule's middle).
    void build(engine::Vec3 feet = {0, 0, 0}) {
        engine::World::BuildScope scope(w.world());
        auto& floor = w->create("Floor");
        // A box one metre high centred at -0.5 has its top at y = 0, so foot heights can be
        // compared with 0.
        floor.setPosition({0, -0.5f, 0});
        floor.add<engine::BoxCollider>().size = {40, 1, 40};
        body = &w->create("Player");
        // The player is on layer 2 while obstacleLayers below holds layer 0 alone, so the headroom
        // check sees the ceiling and not the player's own capsule.
        body->setLayer(2);
        // Half the capsule's height of 1.8 m, so that the feet are at the given point.
        body->setPosition(feet + engine::Vec3{0, 0.9f, 0});
        capsule = &body->add<engine::CharacterController>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = {0, 0, 0};
        body->add<engine::AudioSource>();
        pc = &body->add<PlayerController>();
        eye = &body->createChild("Eye");
        eye->setLocalPosition({0, 0.7f, 0});
        pc->cameraTransform = *eye;
        // moveSpeed is the speed in use and changes with crouching; walkSpeed is what it returns
        // to on standing up.
        pc->walkSpeed = pc->moveSpeed = 4;
        pc->crouchSpeed = 2;
        pc->normalHeight = 1.8f;
        pc->crouchHeight = 1.0f;
        pc->cameraNormalOffset = 0.7f;
        pc->cameraCrouchOffset = 0.1f;
        pc->obstacleLayers = 1u << 0;
        pc->legsFixTime = 1;
        pc->mouseSensetivity = 1;
        pc->imageStand = w->create("StandImage");
        pc->imageCrouch = w->create("CrouchImage");
        pc->imageCrouch->setActive(false);
        gc = &w.spawn<GameControll>("GameControll");
        // Sits on the controller's object and is handed over as a plain Component. The drop test
        // shows that DropItem is still reached through it.
        hand = &gc->object().add<FakeInventory>();
        gc->inventory = engine::Handle<engine::Component>(hand);
        // The controller's own player reference stays unset here; the spawn test fills it in
        // together with a spawn point.
        pc->gameControll = *gc;
    }
    // Holds the button for one frame and releases it for another, so a following press of the same
    // button counts as a new one.
    void press(const char* button) {
        input().setButton(button, true);
        w.step();
        input().setButton(button, false);
        w.step();
    }
    // World height of the capsule's lower end. Standing gives 0.9 + 0 - 0.9 = 0, and crouched 0.9
    // - 0.4 - 0.5 = 0, so a correct crouch leaves it unchanged.
    float feetY() const { return body->position().y + capsule->center.y - capsule->height / 2; }
};

TEST_F(Player, ThePitchStopsExactlyAtItsLimitAndTheEyeIsPinnedThere) {
    build();
    w.step(3);                        // the first frame on the ground
    input().setAxis("Mouse Y", 100);  // 4 degrees a frame
    // Thirty frames of 4 degrees ask for 120, well beyond the limit of 90.
    for (int i = 0; i < 30; ++i) {
        w.step();
        EXPECT_LE(pc->clampX, 90.f);
    }
    EXPECT_EQ(pc->clampX, 90.f);
    EXPECT_NEAR(eye->forward().y, 1, 1e-4f);  // straight up
    input().setAxis("Mouse Y", -100);
    w.step();
    // One frame back gives 90 - 4 = 86 at once, so the excess pushed against the limit was not
    // stored.
    EXPECT_EQ(pc->clampX, 86.f);
    // Looking up is a negative turn about x, and Euler angles are reported from 0 to 360, so 86
    // degrees up reads as 274.
    EXPECT_NEAR(eye->localEulerAngles().x, 360 - 86, 1e-2f);
    // Ten times the earlier input is 40 degrees a frame, so five frames from 86 would reach -114
    // without the limit.
    input().setAxis("Mouse Y", -1000);
    w.step(5);
    EXPECT_EQ(pc->clampX, -90.f);
    EXPECT_NEAR(eye->forward().y, -1, 1e-4f);
}

TEST_F(Player, AYawLimitTurnsTheBodyToItsEdgeAndNoFurther) {
    build();
    pc->clampByY = true;
    pc->clampYaxis = {-30, 30};
    input().setAxis("Mouse X", 100);
    w.step(20);
    EXPECT_EQ(pc->clampY, 30.f);
    EXPECT_NEAR(body->eulerAngles().y, 30, 1e-3f);
}

TEST_F(Player, WalksAlongItsOwnForwardAtItsSpeed) {
    build();
    body->setEulerAngles({0, 90, 0});  // facing +x
    w.step(5);
    input().setAxis("Vertical", 1);
    w.run(1);
    // One second at 4 m/s along +x, with some tolerance for getting under way.
    EXPECT_NEAR(body->position().x, 4, 0.3f);
    EXPECT_NEAR(body->position().z, 0, 0.05f);
    EXPECT_TRUE(pc->playerMoving);
    EXPECT_NEAR(feetY(), 0, 0.05f);
    input().setAxis("Vertical", 0);
    w.step(3);
    EXPECT_FALSE(pc->playerMoving);
}

TEST_F(Player, UnderALowCeilingCrouchingWorksButStandingUpDoesNot) {
    build();
    w.step(5);
    press("Crouch");
    EXPECT_TRUE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, 2.f);
    EXPECT_FALSE(pc->imageStand->activeSelf());
    EXPECT_TRUE(pc->imageCrouch->activeSelf());
    // By button the crouch is gradual, so it gets a second to finish before the sizes are
    // compared.
    w.run(1);
    EXPECT_NEAR(capsule->height, 1.0f, 1e-3f);
    // Lowering the centre by half the lost height, (1.8 - 1.0) / 2 = 0.4, keeps the lower end of
    // the capsule where it was.
    EXPECT_NEAR(capsule->center.y, -0.4f, 1e-3f);
    EXPECT_NEAR(feetY(), 0, 0.05f);  // the feet stay on the floor
    EXPECT_NEAR(eye->localPosition().y, 0.1f, 1e-3f);

    // Added only after crouching: a gap of 1.3 m has room for the crouched 1.0 m but not for the
    // standing 1.8 m.
    engine::Object* ceiling;
    {
        engine::World::BuildScope scope(w.world());
        ceiling = &w->create("Ceiling");
        ceiling->setPosition({0, 1.5f, 0});  // underside at 1.3 m
        ceiling->add<engine::BoxCollider>().size = {4, 0.4f, 4};
    }
    w.step();
    EXPECT_LE(pc->Headroom(), pc->normalHeight);
    // The button is used, but the headroom does not exceed the standing height, so the player
    // stays crouched.
    press("Crouch");
    EXPECT_TRUE(pc->crouch);
    w.world().destroy(*ceiling);
    w.step();
    EXPECT_EQ(pc->Headroom(), PlayerController::kNoCeiling);  // nothing above counts as 3
    press("Crouch");
    EXPECT_FALSE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, 4.f);
    EXPECT_TRUE(pc->imageStand->activeSelf());
    w.run(1);
    EXPECT_NEAR(capsule->height, 1.8f, 1e-3f);
}

TEST_F(Player, AHardLandingLocksWalkingForLegsFixTimeWhileLookingStillWorks) {
    build({0, 6, 0});
    pc->legBreakSound = {"legbreak", 0.5f};
    // The limit of 200 frames ends the loop if no hard landing comes, and the assertion after it
    // then reports the failure.
    int frames = 0;
    while (!pc->lockedMovement && frames++ < 200) w.step();
    ASSERT_TRUE(pc->lockedMovement) << "never landed hard";
    EXPECT_TRUE(pc->crouch);
    // Compared exactly and at once: a hard landing sets the crouched height and eye position
    // immediately, without the gradual change of the button.
    EXPECT_EQ(capsule->height, 1.0f);
    EXPECT_EQ(eye->localPosition(), (engine::Vec3{0, 0.1f, 0}));
    EXPECT_TRUE(pc->imageCrouch->activeSelf());
    auto sounds = w->service<engine::Audio>().history();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().clip, "legbreak");
    engine::Vec3 landed = body->position();
    input().setAxis("Vertical", 1);
    input().setAxis("Mouse X", 100);
    // Still inside the legsFixTime of 1 s. The walking input is held throughout, so an unmoved
    // body proves the lock and not a lack of input.
    w.run(0.9f);
    EXPECT_LT(engine::distance(body->position(), landed), 1e-3f);
    EXPECT_GT(pc->clampY, 30.f);  // looking went on
    // The total is now 1.1 s, just past the lock.
    w.run(0.2f);
    EXPECT_FALSE(pc->lockedMovement);
    w.run(0.5f);
    EXPECT_GT(engine::distance(body->position(), landed), 0.3f);
    EXPECT_TRUE(pc->crouch);  // still crouched until the button is used
}

TEST_F(Player, ASoftLandingLocksNothing) {
    // A fall of one metre, against six in the hard landing.
    build({0, 1, 0});
    w.run(1.5f);
    EXPECT_FALSE(pc->lockedMovement);
    EXPECT_FALSE(pc->crouch);
    EXPECT_TRUE(pc->canBeCatchen);
}

TEST_F(Player, WithTimeStoppedNeitherLookingNorWalkingMovesAnything) {
    build();
    w.step(5);
    engine::Vec3 at = body->position();
    engine::Quat eyeTurn = eye->rotation();
    // Frames still run and input is still read with a scale of 0, so whatever depends on the
    // elapsed time must come out as no movement.
    w->setTimeScale(0);
    input().setAxis("Vertical", 1);
    input().setAxis("Horizontal", 1);
    input().setAxis("Mouse X", 100);
    input().setAxis("Mouse Y", 100);
    w.step(20);
    EXPECT_EQ(body->position(), at);
    EXPECT_EQ(eye->rotation(), eyeTurn);
    EXPECT_EQ(pc->clampX, 0.f);
}

TEST_F(Player, StartsLockedAndIsPutAtTheSpawnPointOneFrameLater) {
    build();
    engine::Object* spawn;
    {
        engine::World::BuildScope scope(w.world());
        spawn = &w->create("Spawn");
        spawn->setPosition({2, 0.9f, 3});
        spawn->setEulerAngles({0, 180, 0});
        // Assigned before the first frame, so the controller's start finds both the player and the
        // place to put them.
        gc->player = *pc;
        gc->playerSpawnPoint = *spawn;
    }
    // The tilted eye and the yaw limit are there to be undone; otherwise the checks on identity
    // and clampByY would pass without any reset.
    eye->setLocalEulerAngles({30, 0, 0});
    pc->clampByY = true;
    w.step();
    // One frame locked and the next one placed and unlocked, so a single step is not enough to
    // find the player at the spawn point.
    EXPECT_TRUE(pc->locked);
    w.step();
    EXPECT_FALSE(pc->locked);
    EXPECT_FALSE(pc->clampByY);
    EXPECT_EQ(pc->clampXaxis, (engine::Vec2{-90, 90}));
    EXPECT_LT(engine::distance(body->position(), {2, 0.9f, 3}), 0.05f);
    EXPECT_NEAR(body->eulerAngles().y, 180, 1e-3f);
    EXPECT_EQ(eye->localRotation(), engine::Quat::identity());
}

TEST_F(Player, TheDropButtonEmptiesTheHand) {
    build();
    w.step(3);
    press("Drop");
    EXPECT_EQ(hand->drops, 1);
}

TEST_F(Player, FootstepsNeverPlayTheFirstClipAndFollowTheSpeed) {
    build();
    pc->footSteps = {{"step0"}, {"step1"}, {"step2"}};
    pc->moveSpeed = 3;
    std::set<std::string> heard;
    // Forty plays give both other clips ample chance to be heard, while step0 must not occur even
    // once.
    for (int i = 0; i < 40; ++i) pc->FootStepPlay();
    for (const auto& s : w->service<engine::Audio>().history()) {
        heard.insert(s.clip);
        EXPECT_FLOAT_EQ(s.volume, 0.5f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"step1", "step2"}));
    // With the first clip excluded, a list of one leaves nothing to play, so the call reports an
    // error.
    pc->footSteps = {{"only"}};
    pc->FootStepPlay();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "needs at least two footSteps"));
}

TEST_F(Player, FootstepsFollowTheDistanceWalkedOnTheGroundOnly) {
    build();
    pc->footSteps = {{"step0"}, {"step1"}, {"step2"}};
    pc->stepLength = 0.8f;
    // Counts every sound in this world's history, so the comparisons below rely on nothing else
    // playing.
    auto steps = [this] { return w->service<engine::Audio>().history().size(); };
    w.step(5);
    w.run(1);
    EXPECT_EQ(steps(), 0u) << "standing still";
    input().setAxis("Vertical", 1);
    // 8 m at a stepLength of 0.8 m makes 10 steps, give or take one for the start and the stop.
    w.run(2);  // 8 m at 4 m/s
    EXPECT_NEAR(static_cast<double>(steps()), 10, 1);
    input().setAxis("Vertical", 0);
    size_t walking = steps();
    w.run(1);
    EXPECT_EQ(steps(), walking) << "no step after stopping";

    // Walking off the edge of the floor: no step while falling.
    body->setPosition({19.5f, 0.9f, 0});
    // Faces the edge at x = 20, half a metre from the new position; at 4 m/s the following half
    // second of walking carries the player over it.
    body->setEulerAngles({0, 90, 0});
    w.step(2);
    input().setAxis("Vertical", 1);
    w.run(0.5f);
    size_t atTheEdge = steps();
    w.run(1);
    EXPECT_FALSE(capsule->isGrounded());
    // One step of tolerance; a second spent counting distance in the air at 4 m/s would add about
    // five.
    EXPECT_LE(steps(), atTheEdge + 1);
}

TEST(FPSMovement, WalksAtItsSpeedAndJumpsFromTheGround) {
    engine::testing::World w;
    engine::Object* body;
    {
        engine::World::BuildScope scope(w.world());
        auto& floor = w->create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<engine::BoxCollider>().size = {60, 1, 60};
        body = &w->create("Mover");
        // With a height of 2 and the centre at 0, y = 1 puts the feet on the floor.
        body->setPosition({0, 1, 0});
        auto& c = body->add<engine::CharacterController>();
        c.height = 2;
        c.center = {0, 0, 0};
        body->add<FPSMovement>();
    }
    auto& input = w->service<engine::Input>();
    // Gives the mover time to settle, so that the ground height measured later is its resting
    // height.
    w.run(0.5f);
    input.setAxis("Vertical", 1);
    w.run(1);
    EXPECT_NEAR(body->position().z, 12, 1);
    input.setAxis("Vertical", 0);
    // Measured and not assumed, because the capsule may rest slightly off the exact contact
    // height.
    float ground = body->position().y;
    input.setButton("Jump", true);
    w.step();
    // Released after one frame, so that the later landing is not followed by another jump.
    input.setButton("Jump", false);
    w.run(0.4f);
    EXPECT_GT(body->position().y, ground + 1);
    w.run(2);
    EXPECT_NEAR(body->position().y, ground, 0.05f);
}

}  // namespace
}  // namespace game
