/*
 * Checks doors by the angle their leaves end at, the state they report and the sounds they play.
 * DoorRig gives each clip its own end angle, so an angle read after settle() identifies the clip.
 * InteractDoor changes state at once and the leaves follow over time, so tests read the state
 * right after a call and let the clip finish before the next one. The shop door tests take the
 * same path through GameManager, first with the rig and then with the real shop scene.
 */
#include "game/stocking/interact_door.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/testing/test_world.h"
#include "game/core/game_manager.h"
#include "scenes/scenes.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::playedClips;

/// Yaw of a leaf in its frame, in (-180, 180].
float yaw(const engine::Object& leaf) {
    // A leaf turned to -90 can read as 270, and 270 - 360 gives -90 again. Exactly 180 stays 180.
    float y = leaf.localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

/// A two-leaf door on a frame, wired as a scene would. Every clip ends at its own angle, so the leaf
/// angle tells which clip played.
struct DoorRig {
    engine::testing::World w;
    Door* door = nullptr;
    engine::Object* left = nullptr;
    engine::Object* right = nullptr;

    // The closed angles are 3 degrees off zero on purpose of the checks: a leaf at -3 was closed
    // by clip A, one at 3 by clip B, and one at 0 was not moved by either.
    static constexpr float kOpenA = -90, kOpenB = 90, kCloseA = -3, kCloseB = 3;

    explicit DoorRig(bool withSource = true) {
        engine::World::BuildScope scope(w.world());
        auto& frame = w->create("Frame");
        frame.setEulerAngles({0, 30, 0});  // a turned frame: clips are angles in the frame
        left = &frame.createChild("Left");
        right = &frame.createChild("Right");
        auto& anim = frame.add<DoorAnimation>();
        anim.leaves = {*left, *right};
        // One angle per leaf, in the order of anim.leaves: both(-90) turns the left leaf to -90
        // and the right one to 90.
        auto both = [](float deg) { return std::vector<engine::Vec3>{{0, deg, 0}, {0, -deg, 0}}; };
        anim.clips = {{"OpenA", both(kOpenA), 0.5f, engine::Ease::OutQuad, 0},
                      {"OpenB", both(kOpenB), 0.5f, engine::Ease::OutQuad, 0},
                      {"CloseA", both(kCloseA), 0.5f, engine::Ease::InOutSine, 0},
                      {"CloseB", both(kCloseB), 0.5f, engine::Ease::InOutSine, 0},
                      {"Rattle", {}, 0.3f, engine::Ease::Linear, 4}};
        // Without the source the door has nothing to play its sounds through, which the missing
        // data test relies on.
        if (withSource) frame.add<engine::AudioSource>();
        door = &frame.add<Door>();
        door->animationDoor = anim;
        door->openNameA = "OpenA";
        door->openNameB = "OpenB";
        door->closeNameA = "CloseA";
        door->closeNameB = "CloseB";
        door->tryOpenName = "Rattle";
        door->openSound = {"open", 0.5f};
        door->closeSound = {"close", 0.5f};
        door->tryOpenSound = {"locked", 0.3f};
    }
    /// Lets the clip play out.
    void settle() { w.run(1.f); }
};

TEST(Door, OpensTowardsTheSideItIsGivenAndClosesWithThatSidesClip) {
    struct Case {
        int side;
        int openState;
        float openYaw, closedYaw;
    };
    // The last row shows that a side number other than 0 or 1 is accepted too: 7 opens towards B,
    // just as 1 does.
    const Case cases[] = {{1, Door::kOpenB, DoorRig::kOpenB, DoorRig::kCloseB},
                          {0, Door::kOpenA, DoorRig::kOpenA, DoorRig::kCloseA},
                          {7, Door::kOpenB, DoorRig::kOpenB, DoorRig::kCloseB}};
    for (const Case& c : cases) {
        DoorRig rig;
        rig.door->InteractDoor(c.side);
        EXPECT_TRUE(rig.door->isDoorOpen) << "side " << c.side;
        EXPECT_EQ(rig.door->state, c.openState) << "side " << c.side;
        rig.w.step(5);
        float midway = yaw(*rig.left);
        EXPECT_GT(std::abs(midway), 1.f) << "the leaves turn over time";
        // For a 90 degree clip the leaf must be somewhere between 1 and 89 degrees after five
        // frames, which rules out both a stuck door and a jump to the end.
        EXPECT_LT(std::abs(midway), std::abs(c.openYaw) - 1.f) << "not at once";
        rig.settle();
        EXPECT_NEAR(yaw(*rig.left), c.openYaw, 0.01f) << "side " << c.side;
        EXPECT_NEAR(yaw(*rig.right), -c.openYaw, 0.01f) << "the second leaf mirrors the first";

        rig.door->InteractDoor(c.side);  // any side closes an open door
        rig.settle();
        EXPECT_FALSE(rig.door->isDoorOpen);
        EXPECT_EQ(rig.door->state, Door::kClosed);
        EXPECT_NEAR(yaw(*rig.left), c.closedYaw, 0.01f) << "side " << c.side;
        // The whole list is compared, so a sound played twice or in the wrong order fails too.
        EXPECT_EQ(playedClips(rig.w), (std::vector<std::string>{"open", "close"}));
    }
}

TEST(Door, IgnoresInteractionWhileItsLeavesAreStillMoving) {
    DoorRig rig;
    rig.door->InteractDoor(1);
    // Three frames are well inside the 0.5 s clip, so the second call arrives while the leaves are
    // turning.
    rig.w.step(3);
    rig.door->InteractDoor(1);
    EXPECT_EQ(rig.door->state, Door::kOpenB) << "the close was dropped";
    rig.settle();
    EXPECT_NEAR(yaw(*rig.left), DoorRig::kOpenB, 0.01f);
    // A dropped interaction is silent as well: no close sound joins the list.
    EXPECT_EQ(playedClips(rig.w), (std::vector<std::string>{"open"}));
}

TEST(Door, ALockedDoorOnlyRattles) {
    struct Case {
        bool locked;
        int locksCount;
    };
    // The flag and the lock count each hold the door shut alone: the first case has the flag and
    // no locks, the second has two locks and no flag.
    for (const Case c : {Case{true, 0}, Case{false, 2}}) {
        DoorRig rig;
        rig.door->locked = c.locked;
        rig.door->locksCount = c.locksCount;
        rig.door->InteractDoor(1);
        EXPECT_EQ(rig.door->state, Door::kClosed);
        EXPECT_FALSE(rig.door->isDoorOpen);
        rig.w.step(5);
        EXPECT_TRUE(rig.door->animationDoor->isPlaying()) << "it shakes";
        rig.settle();
        // The rattle clip lists no end angles, so the leaves must come back to 0 by themselves.
        EXPECT_NEAR(yaw(*rig.left), 0.f, 0.01f) << "and ends where it began";
        EXPECT_EQ(playedClips(rig.w), (std::vector<std::string>{"locked"}));
    }
}

TEST(Door, MissingSceneDataIsLoggedAndTheDoorStillToggles) {
    DoorRig rig(/*withSource=*/false);
    rig.door->openNameB = "NoSuchClip";
    rig.door->InteractDoor(1);
    // The state changes although neither sound nor clip could be played, so game logic can rely on
    // it without the scene data.
    EXPECT_EQ(rig.door->state, Door::kOpenB);
    EXPECT_TRUE(rig.w.log().contains(engine::LogLevel::Error, "no AudioSource"));
    EXPECT_TRUE(rig.w.log().contains(engine::LogLevel::Error, "no clip 'NoSuchClip'"));
    rig.door->InteractDoor(1);  // nothing is moving, so it closes at once
    EXPECT_EQ(rig.door->state, Door::kClosed);
}

TEST(DoorSiders, OpensItsDoorTowardsItsOwnSide) {
    DoorRig rig;
    auto& side = rig.w.spawn<DoorSiders>("OutsideTrigger");
    // Called before a door is assigned: this must log an error and return, not crash.
    side.InteractWithDoor();
    EXPECT_TRUE(rig.w.log().contains(engine::LogLevel::Error, "no genDoor"));
    side.genDoor = *rig.door;
    // Side 0 leads to clip A, so the result shows that the trigger's own number is passed on.
    side.doorSideID = 0;
    side.InteractWithDoor();
    EXPECT_EQ(rig.door->state, Door::kOpenA);
}

// ---- the shop's door, through the game controller ----

TEST(ShopDoor, OpeningTheShopTwiceOpensTheDoorThenClosesIt) {
    DoorRig rig;
    GameManager& gm = testing::makeCatalog(rig.w.world(), {});
    // The list holds the leaves, while the Door component sits on the frame, their parent.
    gm.PetShopDoor = {*rig.left, *rig.right};
    rig.w.step();
    gm.OPenCloseShopTag(true);
    EXPECT_EQ(rig.door->state, Door::kOpenB) << "the controller opens towards side 1";
    rig.settle();
    // The same argument opens the door the first time and closes it now, so it does not by itself
    // decide the direction.
    gm.OPenCloseShopTag(true);
    EXPECT_EQ(rig.door->state, Door::kClosed);
    rig.settle();
    EXPECT_NEAR(yaw(*rig.left), DoorRig::kCloseB, 0.01f);
    EXPECT_FALSE(rig.w.log().contains(engine::LogLevel::Error, "PetShopDoor"));
}

TEST(ShopDoor, TheShopSceneOpensItsDoorWithoutErrors) {
    engine::testing::World w;
    // Scenes have to be registered before loadScene can find one by name.
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    w.step(3);
    GameManager& gm = *GameManager::instance;
    ASSERT_FALSE(gm.PetShopDoor.empty());
    engine::Object& leaf = *gm.PetShopDoor.front();
    Door* door = leaf.parent()->get<Door>();
    ASSERT_NE(door, nullptr);

    gm.OPenCloseShopTag(true);
    w.run(1.f);
    EXPECT_EQ(door->state, Door::kOpenB);
    // A loose bound, because the exact opening angle belongs to the scene's data and may change
    // there.
    EXPECT_GT(std::abs(yaw(leaf)), 45.f) << "the leaves swung open";
    gm.OPenCloseShopTag(false);
    w.run(1.f);
    EXPECT_EQ(door->state, Door::kClosed);
    EXPECT_NEAR(yaw(leaf), 0.f, 0.01f);
    // Goes through the whole log, so an error raised while the scene was loading fails the test
    // too.
    for (const auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    auto clips = playedClips(w);
    // Searches for the clip instead of comparing the list, as the scene may play other sounds as
    // well.
    EXPECT_NE(std::find(clips.begin(), clips.end(), "door_open"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "door_close"), clips.end());
}

}  // namespace
}  // namespace game
