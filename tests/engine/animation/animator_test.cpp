/*
 * Checks how animator states advance, fire events and give way to one another, in a world stepped
 * by hand. The fixture puts an animator and a listener on one object: named events reach the
 * listener, while callbacks on events and on state entry count in local variables. States are
 * added first, and the first one added is the default that runs without a play call. Normalized
 * time counts passes in a looping state, 3 after three of them, and stops at 1 in one that does
 * not loop.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Animator;
using engine::World;

// A component that hears animation events by name, as the customer's pick handlers do.
struct Listener : engine::Component, engine::AnimationMessageReceiver {
    std::vector<std::string> heard;
    bool onAnimationMessage(std::string_view message) override {
        // Refusing unknown names matters: it lets the animator find that no component took an
        // event, which the test with "Wave" relies on.
        if (message != "PickClothes" && message != "Done") return false;
        heard.emplace_back(message);
        return true;
    }
};

struct AnimatorFixture : ::testing::Test {
    World w;
    // Attached before the object and its components exist, so it also catches what is logged while
    // they are built.
    engine::CaptureSink log{w.log()};
    engine::Object& body = w.create("Customer");
    Listener& listener = body.add<Listener>();
    Animator& anim = body.add<Animator>();
};

TEST_F(AnimatorFixture, LoopingEventsFireOncePerPassAlsoWhenALongFrameSkipsThem) {
    auto& walk = anim.addState("Walk", 1.f, true);
    // The later event is added first, yet the listener must hear them by time, 0.25 before 0.75.
    walk.addEvent(0.75f, "Done");
    walk.addEvent(0.25f, "PickClothes");
    int steps = 0;
    walk.addEvent(0.f).call.addListener([&] { ++steps; });

    // Eight steps of 0.125 s end at exactly 1.0. The event at 0 has fired once by then, because
    // the start of the second pass belongs to the next frame.
    for (int i = 0; i < 8; ++i) w.step(0.125f);  // one pass in small frames
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"PickClothes", "Done"}));
    EXPECT_EQ(steps, 1);

    listener.heard.clear();
    // The frame runs from 1.0 to 3.0, so the event at 0 fires at 1.0 and 2.0 and steps goes from 1
    // to 3.
    w.step(2.f);  // two whole passes in one frame: each event once per pass, in time order
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"PickClothes", "Done", "PickClothes", "Done"}));
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(anim.normalizedTime(), 3.f, 1e-4f);
    EXPECT_TRUE(anim.isPlaying());
}

TEST_F(AnimatorFixture, NonLoopingStateEndsAndItsEndEventFiresOnce) {
    anim.addState("Idle", 1.f, true);
    auto& pick = anim.addState("Pick", 0.5f);
    // Event times are fractions of the state's length, so 1 is its end, 0.5 s in. An event there
    // must still fire although the state stops at that point, and must not repeat on later steps.
    pick.addEvent(1.f, "Done");
    pick.addEvent(0.5f, "PickClothes");
    anim.play("Pick");
    EXPECT_EQ(anim.currentState(), "Pick");
    EXPECT_TRUE(anim.isPlaying());

    w.step(5.f);  // far past the end in one frame: both events still fire, once
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"PickClothes", "Done"}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.f);
    w.step(0.5f);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(anim.rootMotionSpeed(), 0.f);
}

TEST_F(AnimatorFixture, AnEventThatSwitchesStateEndsTheOldStatesEventsThatFrame) {
    anim.addState("Idle", 1.f, true);
    auto& pick = anim.addState("Pick", 1.f);
    pick.addEvent(0.5f).call.addListener([&] { anim.play("Idle"); });
    // Due in the same 2 s frame as the event at 0.5, but by then Pick is no longer the current
    // state, so it must stay silent.
    pick.addEvent(0.9f, "Done");
    anim.play("Pick");
    w.step(2.f);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(AnimatorFixture, AnEventThatClearsItsStatesEventsTakesEffectFromTheNextPass) {
    auto& walk = anim.addState("Walk", 1.f, true);
    int steps = 0;
    // Empties the list while the animator is working through it. The event at 0.5 must still run
    // in this frame, so the animator cannot rely on the live list there.
    walk.addEvent(0.2f).call.addListener([&] { walk.events = {}; });
    walk.addEvent(0.5f, "PickClothes").call.addListener([&] { ++steps; });
    w.step(0.6f);  // both are due in one frame; the first empties the list
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"PickClothes"}));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(walk.events.empty());
    w.step(2.f);
    EXPECT_EQ(steps, 1);
}

TEST_F(AnimatorFixture, PlayLetsTheCurrentStateContinueUnlessGivenATime) {
    auto& open = anim.addState("Open", 1.f);
    int entered = 0;
    open.onEnter.addListener([&](Animator&) { ++entered; });
    anim.play("Open");
    w.step(0.6f);
    // Without a time, playing the current state changes nothing: it stays at 0.6 and onEnter does
    // not run. The explicit 0 below restarts it and runs onEnter a second time.
    anim.play("Open");
    EXPECT_NEAR(anim.normalizedTime(), 0.6f, 1e-5f);
    anim.play("Open", 0.f);  // played again from its start
    EXPECT_EQ(anim.normalizedTime(), 0.f);
    EXPECT_EQ(entered, 2);
}

TEST_F(AnimatorFixture, CrossFadeSwitchesAtOnceAndBlendsTheRootMotion) {
    auto& idle = anim.addState("Idle", 1.f, true);
    auto& walk = anim.addState("Walk", 1.f, true);
    walk.rootMotionSpeed = 2.f;
    int idleEvents = 0;
    idle.addEvent(0.5f).call.addListener([&] { ++idleEvents; });
    w.step(0.1f);
    ASSERT_EQ(anim.currentState(), "Idle");

    anim.crossFade("Walk", 0.2f);
    EXPECT_EQ(anim.currentState(), "Walk");
    EXPECT_TRUE(anim.isInTransition());
    w.step(0.1f);
    // Halfway through the 0.2 s fade the speed lies halfway between Idle's 0 and Walk's 2.
    EXPECT_NEAR(anim.rootMotionSpeed(), 1.f, 1e-4f);
    // Had Idle kept sending events, it would have passed its event at 0.5 by the end of this step:
    // 0.1 + 0.1 + 0.5 = 0.7.
    w.step(0.5f);
    EXPECT_FALSE(anim.isInTransition());
    EXPECT_FLOAT_EQ(anim.rootMotionSpeed(), 2.f);
    EXPECT_EQ(idleEvents, 0) << "the faded-out state sends no more events";
}

TEST_F(AnimatorFixture, BoolTransitionsFollowTheParameterBothWays) {
    anim.addState("Closed", 1.f, true);
    anim.addState("Opened", 1.f, true);
    anim.addBool("open");
    anim.addTransition("", "Opened", "open", true, 0.f);  // from any state
    anim.addTransition("Opened", "Closed", "open", false, 0.f);
    w.step(0.1f);
    EXPECT_EQ(anim.currentState(), "Closed");
    anim.setBool("open", true);
    EXPECT_TRUE(anim.getBool("open"));
    w.step(0.1f);
    EXPECT_EQ(anim.currentState(), "Opened");
    w.step(0.1f);
    // Entering again on each frame would hold the time at 0.1. The 0.2 also shows that the frame
    // of the switch already advances the new state.
    EXPECT_NEAR(anim.normalizedTime(), 0.2f, 1e-5f) << "a state is not re-entered while its condition holds";
    anim.setBool("open", false);
    w.step(0.1f);
    EXPECT_EQ(anim.currentState(), "Closed");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorFixture, AStateEnterHookClearsTheFlagSoTheReactionPlaysOnce) {
    anim.addState("Idle", 1.f, true);
    auto& angry = anim.addState("Angry", 0.5f);
    anim.addBool("angry");
    anim.addTransition("", "Angry", "angry", true, 0.1f);
    anim.addTransition("Angry", "Idle", "", true, 0.1f);  // at its end
    int entered = 0;
    // A bool keeps its value after a transition has used it. Without this reset the transition
    // from any state would start Angry again after the return to Idle.
    angry.onEnter.addListener([&](Animator& a) {
        ++entered;
        a.setBool("angry", false);
    });
    anim.setBool("angry", true);
    // These 2 s are four times Angry's length, which leaves time for a wrong second entry to show.
    for (int i = 0; i < 20; ++i) w.step(0.1f);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(AnimatorFixture, UnknownStatesAndParametersAreReportedAndIgnored) {
    anim.addState("Idle", 1.f, true);
    anim.addBool("waiting");
    anim.play("Dance");
    // The misspelt name is intended: it has to stay unknown to the animator, and correcting it
    // would break the checks below.
    anim.setBool("wating", true);
    // Here the name is known but the kind is wrong, so the bool must keep its false.
    anim.setFloat("waiting", 1.f);
    EXPECT_FALSE(anim.getBool("wating"));
    w.step(0.1f);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FALSE(anim.getBool("waiting"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no state named 'Dance'"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no parameter named 'wating'"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "'waiting' is a bool, not a float"));
}

TEST_F(AnimatorFixture, AnEventNoComponentKnowsIsReported) {
    auto& s = anim.addState("Pick", 1.f);
    s.addEvent(0.5f, "Wave");
    w.step(1.f);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, "animation event 'Wave' of state 'Pick' on 'Customer'"));
}

TEST_F(AnimatorFixture, ReenablingTheObjectRestartsTheDefaultStateWithFreshParameters) {
    anim.addState("Scale", 1.f);
    anim.addState("Idle", 1.f, true);
    anim.addBool("give");
    // Leaves the default state and sets the flag, so that a reset of either can be seen.
    anim.play("Idle");
    anim.setBool("give", true);
    body.setActive(false);
    body.setActive(true);
    EXPECT_EQ(anim.currentState(), "Scale");
    EXPECT_EQ(anim.normalizedTime(), 0.f);
    EXPECT_FALSE(anim.getBool("give"));
}

TEST(AnimatorTime, TimeScaleZeroFreezesAnimatorsExceptUnscaledOnes) {
    World w;
    auto& scaled = w.spawn<Animator>("Scaled");
    auto& unscaled = w.spawn<Animator>("Menu");
    unscaled.unscaledTime = true;
    int fired = 0;
    for (Animator* a : {&scaled, &unscaled}) {
        auto& s = a->addState("Run", 1.f);
        // An event at 0 fires when its animator first advances. At time scale 0 that happens only
        // for the unscaled one; the other follows once the scale is 1, which makes 2. The unscaled
        // state does not loop, so reaching its end fires nothing more.
        s.addEvent(0.f).call.addListener([&] { ++fired; });
    }
    w.setTimeScale(0);
    w.step(0.5f);
    EXPECT_EQ(scaled.normalizedTime(), 0.f);
    EXPECT_NEAR(unscaled.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(fired, 1);
    w.setTimeScale(1);
    w.step(0.5f);
    EXPECT_NEAR(scaled.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(fired, 2);
}

}  // namespace
