/*
 * Checks what steers the view and the player's control over it: a following camera, timed
 * close-ups, pausing and settings, an object that turns to the player, a camera tour and a guide
 * line. The tests build their objects inside a build scope, then move the world's clock and look
 * at which objects and components are switched on. Timed behaviour is checked shortly before or
 * after the moment it is due, with some slack for the frame length. The close-up tests share the
 * Focus fixture, whose delays are the basis for their run times.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/camera_helpers.h"
#include "game/core/camera_manager.h"
#include "game/core/focus_controller.h"
#include "game/core/game_controll.h"

namespace game {
namespace {

float angleBetween(engine::Quat a, engine::Quat b) { return engine::angle(a, b); }

TEST(CameraManager, FollowsTheEyeAfterTheUpdatesAndTurnsTowardsItsRotation) {
    engine::testing::World w;
    CameraManager* cm;
    engine::Object* eye;
    {
        engine::World::BuildScope scope(w.world());
        eye = &w->create("Eye");
        cm = &w.spawn<CameraManager>("Main Camera");
        cm->PlayerPosition = *eye;
    }
    // The eye moves before the frame runs, so the camera must pick up this frame's position and
    // not the one from building.
    eye->setPosition({1, 1.6f, 2});
    eye->setEulerAngles({0, 90, 0});
    // At rate 30 a frame of 0.01 s covers a fraction of 0.3, so part of the 90 degree turn is done
    // and part remains.
    w.step(1, 0.01f);
    EXPECT_EQ(cm->object().position(), eye->position());
    // A tenth of a second at rate 30 is past the whole turn: slerp fractions are clamped.
    float first = angleBetween(cm->object().rotation(), eye->rotation());
    EXPECT_GT(first, 1.f);
    EXPECT_LT(first, 90.f);
    w.step(1, 0.1f);
    EXPECT_LT(angleBetween(cm->object().rotation(), eye->rotation()), 0.1f);
    // With following off the camera has to stay at the eye's earlier position while the eye moves
    // away.
    cm->active_follow = false;
    eye->setPosition({5, 1.6f, 5});
    w.step();
    EXPECT_EQ(cm->object().position(), (engine::Vec3{1, 1.6f, 2}));
}

// A close-up with every collaborator it switches. After Focus() it waits 1 s before taking over,
// and the start event follows 0.5 s later. The close-up's own time is 2 s, and the end event comes
// 0.4 s after it is over. The listeners append to events, so its content also proves the order.
struct Focus : ::testing::Test {
    engine::testing::World w;
    CameraManager* cm;
    CameraFocus* focus;
    engine::Object* controls;
    engine::Component* od;
    engine::VirtualCamera* vcam;
    std::vector<std::string> events;

    Focus() {
        engine::World::BuildScope scope(w.world());
        cm = &w.spawn<CameraManager>("Main Camera");
        controls = &w->create("Controls");
        // The handle is to the base Component and the tests look only at enabled(), so any
        // component will do.
        od = &w->create("Eye").add<engine::AudioSource>();  // stands in for the look-ray component
        auto& camObj = w->create("CloseUp");
        vcam = &camObj.add<engine::VirtualCamera>();
        camObj.setActive(false);
        focus = &w.spawn<CameraFocus>("Focus");
        focus->ControlsCanvas = *controls;
        focus->Cm = *cm;
        focus->OD = engine::Handle<engine::Component>(od);
        focus->VirtualCameraFocus = *vcam;
        focus->StartDelay = 1;
        focus->StartEventDelay = 0.5f;
        focus->FocusTimer = 2;
        focus->EndEventDelay = 0.4f;
        focus->On_VirtualCameraFocus_Start.addListener([this] { events.push_back("start"); });
        focus->On_VirtualCameraFocus_End.addListener([this] { events.push_back("end"); });
    }
};

TEST_F(Focus, TheCloseUpTakesOverAfterItsDelayAndHandsBackOnItsOwn) {
    focus->Focus();
    // 0.98 s and then 0.04 s more place the checks on either side of the 1 s StartDelay.
    w.run(0.98f);
    EXPECT_TRUE(cm->active_follow);
    w.run(0.04f);
    EXPECT_FALSE(cm->active_follow);
    EXPECT_TRUE(vcam->object().activeSelf());
    EXPECT_EQ(vcam->priority(), 11);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(cm->enabled());
    EXPECT_FALSE(od->enabled());
    // The clock is now at 1.52 s, past the 1 s delay plus the 0.5 s to the start event.
    w.run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    w.run(2.1f);  // FocusTimer, then 0.1 s more
    EXPECT_FALSE(vcam->object().activeSelf());
    EXPECT_EQ(vcam->priority(), 0);
    // Brings the clock to 4.04 s, which leaves time for the 0.4 s EndEventDelay after the close-up
    // has gone.
    w.run(0.42f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    // Without the manual end the controls stay off.
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(od->enabled());
}

TEST_F(Focus, AManualEndGivesTheControlsBackAndSwitchesTheFocusOff) {
    focus->EndManually = true;
    focus->Focus();
    // The automatic case had ended by 3.62 s, so a close-up still showing after 4 s proves that
    // EndManually holds it open.
    w.run(4);
    EXPECT_TRUE(vcam->object().activeSelf());
    EXPECT_TRUE(events == std::vector<std::string>{"start"});
    focus->FocusEnd();
    EXPECT_FALSE(vcam->object().activeSelf());
    w.run(0.42f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(cm->enabled());
    EXPECT_TRUE(od->enabled());
    EXPECT_FALSE(focus->object().activeSelf());
}

TEST(FocusController, SwitchesThePlayerAndTheLookRaysOffAndOn) {
    engine::testing::World w;
    FocusController* fc;
    PlayerController* player;
    engine::Component* od;
    engine::Object *rig, *panel;
    {
        engine::World::BuildScope scope(w.world());
        fc = &w.spawn<FocusController>("Focus");
        player = &w.spawn<PlayerController>("Player");
        od = &w->create("Eye").add<engine::AudioSource>();
        rig = &w->create("Rig");
        panel = &w->create("Controls");
        fc->Fp = *player;
        fc->OD = engine::Handle<engine::Component>(od);
        fc->RigCanvas = *rig;
        fc->controlsPanel = *panel;
    }
    // Holds without a single step, so the instance is registered by the end of the build scope.
    EXPECT_EQ(FocusController::Instance.get(), fc);
    // Two methods with nearly the same name differ in what they hide: StartingFocusing hides the
    // controls panel and leaves the rig, StartingFocus hides the rig and leaves the panel. Both
    // switch the player off.
    fc->StartingFocusing();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(od->enabled());
    // Undoes the first kind of focus, so that the checks after StartingFocus see its effect alone.
    fc->EndingFocus();
    fc->StartingFocus();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FALSE(player->enabled());
    fc->EndingFocus();
    EXPECT_TRUE(panel->activeSelf() && rig->activeSelf() && player->enabled() && od->enabled());
}

TEST(GameControll, PausingFreezesTimeAndShowsThePointerAndResumingUndoesIt) {
    engine::testing::World w;
    GameControll* gc;
    {
        engine::World::BuildScope scope(w.world());
        gc = &w.spawn<GameControll>("GameControll");
        gc->hideCursor = true;
    }
    // The first frame is needed for hideCursor to take effect on the pointer.
    w.step();
    auto& input = w->service<engine::Input>();
    EXPECT_TRUE(input.pointerLocked());
    EXPECT_FALSE(input.pointerVisible());
    gc->PauseGame();
    EXPECT_EQ(w->time().timeScale, 0.f);
    EXPECT_TRUE(input.pointerVisible());
    EXPECT_FALSE(input.pointerLocked());
    // The same method resumes: a second call puts the time scale back to 1 and hides and locks the
    // pointer again.
    gc->PauseGame();
    EXPECT_EQ(w->time().timeScale, 1.f);
    EXPECT_FALSE(input.pointerVisible());
    EXPECT_TRUE(input.pointerLocked());
}

TEST(GameControll, ConfigureApplySavesTheVolumeAndTakesTheSavedSensitivity) {
    engine::testing::World w;
    GameControll* gc;
    PlayerController* player;
    {
        engine::World::BuildScope scope(w.world());
        gc = &w.spawn<GameControll>("GameControll");
        player = &w.spawn<PlayerController>("Player");
        gc->player = *player;
        gc->volumeSlider = w->create("Volume").add<engine::Slider>();
    }
    gc->volumeSlider->setValue(0.4f);
    auto& store = w->service<engine::Store>();
    // A value other than 0, so the 0 found after applying proves that the missing key was read and
    // overwrote it.
    player->mouseSensetivity = 3;
    gc->ConfigureApply();
    EXPECT_FLOAT_EQ(store.getFloat("Volume"), 0.4f);
    EXPECT_FLOAT_EQ(w->service<engine::Audio>().masterVolume, 0.4f);
    EXPECT_FLOAT_EQ(player->mouseSensetivity, 0.f);  // "Sensitivity" is missing
    store.setFloat("Sensitivity", 2.5f);
    gc->ConfigureApply();
    EXPECT_FLOAT_EQ(player->mouseSensetivity, 2.5f);
}

TEST(LookAtPlayer, TurnsOnlyAboutTheVerticalToFaceThePlayerAndComplainsWithoutOne) {
    engine::testing::World w;
    {
        engine::World::BuildScope scope(w.world());
        // This world has no tagged player, and the error is expected without running a frame.
        w.spawn<LookAtPlayer>("Lonely");
    }
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no object carries the \"Player\" tag"));
    LookAtPlayer* sign;
    engine::Object* player;
    {
        engine::World::BuildScope scope(w.world());
        // Created and tagged ahead of the sign, so that the tag can be found when the sign looks
        // for it.
        player = &w->create("Player");
        player->setTag("Player");
        // Three metres along x but five metres up. Ignoring the height, the sign must face (1, 0,
        // 0), while a full look-at would tilt it upwards.
        player->setPosition({3, 5, 0});
        sign = &w.spawn<LookAtPlayer>("Sign");
    }
    w.step();
    engine::Vec3 f = sign->object().forward();
    EXPECT_NEAR(f.x, 1, 1e-4f);
    EXPECT_NEAR(f.y, 0, 1e-4f);
}

TEST(UiCameraMain, ToursTheThreePathsAndFadesBeforeStartingOver) {
    engine::testing::World w;
    UiCameraMain* tour;
    std::vector<engine::Object*> paths;
    engine::Animator* fade;
    engine::Component* parachute;
    {
        engine::World::BuildScope scope(w.world());
        for (int i = 0; i < 3; ++i) paths.push_back(&w->create("Path" + std::to_string(i)));
        fade = &w->create("Fade").add<engine::Animator>();
        fade->addState("Idle");
        fade->addState("FadeOut");
        fade->addState("FadeIn");
        parachute = &w->create("Parachute").add<engine::AudioSource>();
        tour = &w.spawn<UiCameraMain>("Tour");
        for (auto* p : paths) tour->path.emplace_back(*p);
        tour->screenFade = *fade;
        tour->parachuteRef = engine::Handle<engine::Component>(parachute);
    }
    // Writes the path states as digits, first path first: "110" means that the first two are on
    // and the third is off.
    auto active = [&] {
        std::string s;
        for (auto* p : paths) s += p->activeSelf() ? '1' : '0';
        return s;
    };
    w.step();
    EXPECT_EQ(active(), "110");
    EXPECT_FALSE(parachute->enabled());
    w.run(21);
    EXPECT_EQ(active(), "010");
    // At 42 s in total the last path is alone, the fade out has begun and the parachute component
    // is on.
    w.run(21);
    EXPECT_EQ(active(), "001");
    EXPECT_EQ(fade->currentState(), "FadeOut");
    EXPECT_TRUE(parachute->enabled());
    w.run(20);
    EXPECT_EQ(fade->currentState(), "FadeIn");
    // At 63 s the tour has started over with the first path alone, "100", unlike the very first
    // start, which had two paths on.
    w.run(1);
    EXPECT_EQ(active(), "100");
    EXPECT_FALSE(parachute->enabled());
}

TEST(MinimapFinder, WithoutADestinationItAsksForOneEveryPhysicsStep) {
    engine::testing::World w;
    MinimapFinder* finder;
    {
        engine::World::BuildScope scope(w.world());
        finder = &w.spawn<MinimapFinder>("Guide");
        finder->lineWidth = 0.3f;
    }
    w.step();  // physics steps run before a component's first frame
    // Drops the requests logged during the first frame, so the count covers the next frame alone.
    w.log().clear();
    // One frame of 0.04 s holds two physics steps, hence the two requests expected.
    w.step(1, 0.04f);
    EXPECT_EQ(finder->startWidth, 0.3f);
    EXPECT_TRUE(finder->linePoints.empty());
    int asks = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    for (const auto& line : w.log().lines()) asks += line.text == "Please assign the destination";
    EXPECT_EQ(asks, 2);
    // Hiding sets the width to 0 but keeps lineWidth, from which ShowLine restores 0.3.
    finder->HideLine();
    EXPECT_EQ(finder->endWidth, 0.f);
    finder->ShowLine();
    EXPECT_EQ(finder->endWidth, 0.3f);
}

}  // namespace
}  // namespace game
