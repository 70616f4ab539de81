/*
 * Drives the tween service by stepping a world in fixed frames and compares objects, fields and
 * setter calls with values worked out by hand. The fixture supplies one item with a known pose,
 * and most expected numbers derive from that pose and the elapsed time. The later tests turn to
 * lifetime: what ends a tween early, whether its completion call runs, and what callbacks may do
 * while the service is in the middle of a step.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Quat;
using engine::Vec3;

// Gives the colour tweens a field to write to whose memory lasts only as long as the component.
struct Tinted : engine::Component {
    Color tint = Color::white();
};

struct TweenFixture : ::testing::Test {
    // Has to stay the first member: members are initialised in declaration order, and the two
    // references below are taken from this world.
    engine::World w;
    engine::Tweens& tweens = w.service<engine::Tweens>();
    Object& item = w.create("Item");

    void SetUp() override {
        // The starting point for the expected values in the tests, such as x = 6 halfway from 1 to
        // 11.
        item.setPosition({1, 2, 3});
        item.setEulerAngles({0, 30, 0});
    }
    /// Steps in frames of 0.1 s.
    void run(float seconds) {
        // Adding 0.1f repeatedly drifts slightly, so the margin keeps a sum just under the target
        // from causing one frame too many: 0.5 s is five steps.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) w.step(0.1f);
    }
};

TEST_F(TweenFixture, EveryKindLandsExactlyOnItsEndValue) {
    Object& parent = w.create("Slot");
    // The offset makes world and local positions differ, so a world move that wrote its target as
    // a local position would miss by 1 in y.
    parent.setPosition({0, 1, 0});
    item.setParent(&parent);
    Object& reference = w.create("Reference");  // what setting the values directly gives
    reference.setRotation(Quat::euler({10, 200, 5}));
    auto& tinted = item.add<Tinted>();
    Color sky;
    // Starts outside the tweened range of 0.85 to 0, so reading 0 at the end proves that the
    // setter was called.
    float exposure = -1;

    struct Kind {
        const char* name;
        std::function<engine::TweenHandle()> make;
        std::function<void()> check;
    };
    const Color night{0.1f, 0.2f, 0.3f, 1};
    // The entries run in order on the same objects, so each item tween starts from the pose the
    // previous one left behind.
    const Kind kinds[] = {
        {"jump",
         [&] {
             return tweens.jump(item, {4, 0, -2}, 1.5f, 2, 0.5f);
         },
         [&] {
             EXPECT_EQ(item.position(), (Vec3{4, 0, -2}));
         }},
        {"move",
         [&] {
             // OutBack overshoots on the way, yet the final position is compared exactly.
             return tweens.move(item, {-3, 0.7f, 9}, 0.5f).setEase(Ease::OutBack);
         },
         [&] {
             EXPECT_EQ(item.position(), (Vec3{-3, 0.7f, 9}));
         }},
        {"moveLocal",
         [&] {
             return tweens.moveLocal(item, {0.3f, 0, 0.1f}, 0.5f);
         },
         [&] {
             EXPECT_EQ(item.localPosition(), (Vec3{0.3f, 0, 0.1f}));
         }},
        {"rotate",
         [&] {
             return tweens.rotate(item, Vec3{10, 200, 5}, 0.5f).setEase(Ease::OutElastic);
         },
         [&] { EXPECT_EQ(item.rotation(), reference.rotation()); }},
        {"scale", [&] { return tweens.scale(item, 1.5f, 0.5f).setEase(Ease::OutBounce); },
         [&] {
             EXPECT_EQ(item.localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
         }},
        {"colour field",
         [&] { return tweens.color(tinted, tinted.tint, night, 0.5f).setEase(Ease::InOutSine); },
         [&] { EXPECT_EQ(tinted.tint, night); }},
        {"colour setter",
         [&] { return tweens.color([&] { return sky; }, [&](Color c) { sky = c; }, night, 0.5f); },
         [&] { EXPECT_EQ(sky, night); }},
        {"number", [&] { return tweens.number(0.85f, 0.f, 0.5f, [&](float v) { exposure = v; }); },
         [&] { EXPECT_EQ(exposure, 0.f); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        auto h = k.make();
        run(0.3f);
        EXPECT_TRUE(h.isActive());
        // Six frames make 0.6 s for a 0.5 s tween, so the last frame may overrun the end and still
        // has to land on the exact value.
        run(0.3f);
        EXPECT_FALSE(h.isActive());
        k.check();
    }
}

TEST_F(TweenFixture, AJumpArcPeaksAtItsPowerAboveTheLineHalfWay) {
    // Level flight from x = 1 to 5 at y = 2: halfway x is 3, and the power of 1 lifts y to 3.
    tweens.jump(item, {5, 2, 3}, 1.f, 1, 1.f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(item.position().x, 3.f, 1e-4f);
    EXPECT_NEAR(item.position().y, 3.f, 1e-4f);
    Object& twice = w.create("Twice");
    twice.setPosition({1, 2, 3});
    tweens.jump(twice, {5, 2, 3}, 1.f, 2, 1.f).setEase(Ease::Linear);  // two hops touch down mid-way
    // Two hops in 1 s take 0.5 s each, so 0.25 s is the top of the first one (2 + 1 = 3) and 0.5 s
    // is the landing between them, back at 2.
    w.step(0.25f);
    EXPECT_NEAR(twice.position().y, 3.f, 1e-4f);
    w.step(0.25f);
    EXPECT_NEAR(twice.position().y, 2.f, 1e-4f);
}

TEST_F(TweenFixture, ShakesEndExactlyWhereTheyBegan) {
    Vec3 start = item.localPosition();
    Quat turn = item.localRotation();
    auto pos = tweens.shakePosition(item, 0.5f, 0.2f, 10, 90);
    auto rot = tweens.shakeRotation(item, 0.5f, {5, 5, 5});
    run(0.2f);
    EXPECT_GT(distance(item.localPosition(), start), 1e-4f) << "it moved while shaking";
    // Reaches 0.6 s, past the 0.5 s both shakes last. The position must then be restored exactly,
    // while the rotation is allowed a small rounding error.
    run(0.4f);
    EXPECT_FALSE(pos.isActive());
    EXPECT_FALSE(rot.isActive());
    EXPECT_EQ(item.localPosition(), start);
    EXPECT_LT(engine::angle(item.localRotation(), turn), 1e-3f);
}

TEST_F(TweenFixture, KillLeavesTheValueOrCompletesItOnRequest) {
    int completed = 0;
    auto stay = tweens.move(item, {11, 2, 3}, 1.f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    run(0.5f);
    stay.kill();
    // The extra second would carry the move to x = 11 if the kill had not stopped it; x stays at
    // 6, the halfway point.
    run(1.f);
    EXPECT_NEAR(item.position().x, 6.f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(stay.isActive());

    auto finish = tweens.move(item, {0, 0, 0}, 1.f).onComplete([&] { ++completed; });
    run(0.2f);
    // Passing true jumps to the end value and runs the completion call at once, although only 0.2
    // s of 1 s has passed.
    finish.kill(true);
    EXPECT_EQ(item.position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(completed, 1);
    finish.kill(true);  // a finished tween stays finished
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, ADestroyedTargetEndsItsTweensSilently) {
    int completed = 0;
    auto onObject = tweens.move(item, {9, 9, 9}, 1.f).onComplete([&] { ++completed; });
    auto& tinted = w.create("Sign").add<Tinted>();
    auto onField = tweens.color(tinted, tinted.tint, Color::red(), 1.f).onComplete([&] { ++completed; });
    run(0.3f);
    w.destroy(item);
    // Destroys through the component rather than its object, because the tween writes into a field
    // of that component.
    w.destroy(tinted);
    run(1.f);
    EXPECT_FALSE(onObject.isActive());
    EXPECT_FALSE(onField.isActive());
    // A handle may outlive its target; even a completing kill must then neither touch the object
    // nor run the completion call.
    onObject.kill(true);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenFixture, ACompletionThatRebindsItsOwnHandleFinishesSafely) {
    std::string said;
    engine::TweenHandle h = tweens.move(item, {9, 9, 9}, 0.2f);
    // The 40-character word is meant to be too long for a string's internal buffer, so it lives on
    // the heap and is owned by the lambda. Replacing the callback from inside must not destroy the
    // running lambda, or the later read of the word would use freed memory.
    h.onComplete([&said, &h, word = std::string(40, 'x')] {
        h.onComplete([] {});  // replaces the very call that is running
        said = word;
    });
    run(0.5f);
    EXPECT_EQ(said, std::string(40, 'x'));
}

// A link adds a second lifetime and does not replace the first: the tween ends when either its
// target or the linked object goes, without completing.
TEST_F(TweenFixture, ATweenLinkedToAnotherObjectStillEndsWithItsOwnTarget) {
    Object& owner = w.create("Owner");
    Object& spare = w.create("Spare");
    int completed = 0;
    auto linked = tweens.move(item, {9, 9, 9}, 1.f).linkTo(owner).onComplete([&] { ++completed; });
    auto other = tweens.scale(spare, 2.f, 1.f).linkTo(owner);
    run(0.3f);
    w.destroy(item);  // its own target goes; the owner it is linked to stays
    run(0.3f);
    EXPECT_FALSE(linked.isActive());
    w.destroy(owner);  // and the other way round
    run(0.3f);
    EXPECT_FALSE(other.isActive());

    auto& sign = w.create("Sign").add<Tinted>();
    auto& keeper = w.create("Keeper").add<Tinted>();
    auto field =
        tweens.color(sign, sign.tint, Color::red(), 1.f).linkTo(keeper).onComplete([&] { ++completed; });
    run(0.3f);
    w.destroy(sign);  // the colour field goes with its component
    run(0.3f);
    EXPECT_FALSE(field.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndCompleteAfterTheLastPass) {
    int completed = 0;
    Object& other = w.create("Other");
    auto yoyo = tweens.moveLocal(item, {1, 2, 13}, 1.f)
                    .setEase(Ease::Linear)
                    .setLoops(2, engine::LoopType::Yoyo)
                    .onComplete([&] { ++completed; });
    tweens.moveLocal(other, {0, 0, 10}, 1.f).setEase(Ease::Linear).setLoops(3);
    // At 1.2 s both are 0.2 s into their second pass. The yoyo heads back from 13 to 11, while the
    // restart begins again at 0 and has reached 2.
    run(1.2f);
    EXPECT_NEAR(item.localPosition().z, 11.f, 1e-3f) << "a fifth of the way back";
    EXPECT_NEAR(other.localPosition().z, 2.f, 1e-3f) << "a fifth into the second pass";
    run(1.f);
    EXPECT_EQ(item.localPosition(), (Vec3{1, 2, 3})) << "an even yoyo ends at the start";
    EXPECT_EQ(completed, 1);
    // At 2.2 s the three-pass tween is still in its last pass, so exactly one tween is left on
    // this object to kill.
    EXPECT_TRUE(tweens.kill(other) == 1);

    // A loop count of -1 repeats without end; 5 s amounts to about fifty passes of 0.1 s.
    auto forever = tweens.scale(item, 2.f, 0.1f).setLoops(-1, engine::LoopType::Yoyo);
    run(5.f);
    EXPECT_TRUE(forever.isActive());
}

TEST_F(TweenFixture, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    tweens.move(item, {1, 2, 13}, 1.f).setEase(Ease::Linear).setDelay(0.5f);
    run(0.4f);
    EXPECT_EQ(item.position(), (Vec3{1, 2, 3}));
    item.setPosition({1, 2, 9});
    // Ends 1 s after the start. Half of the way from 9 to 13 is 11; a start value captured at
    // creation would give 8, halfway from 3 to 13.
    run(0.6f);  // 0.5 s into the tween, which began at z = 9
    EXPECT_NEAR(item.position().z, 11.f, 1e-3f);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesTweensExceptUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    tweens.number(0, 1, 1.f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    tweens.number(0, 1, 1.f, [&](float v) { unscaled = v; }).setEase(Ease::Linear).setUnscaled();
    w.setTimeScale(0);
    run(0.5f);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    w.setTimeScale(1);
    // Only these 0.2 s count for the scaled tween; the 0.5 s spent at time scale zero must not be
    // caught up.
    run(0.2f);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
}

TEST_F(TweenFixture, CompletionCanStartTheNextTween) {
    // The second tween is added while the step that finished the first is still running. Both take
    // 0.2 s, so 0.5 s covers them one after the other.
    tweens.move(item, {0, 0, 0}, 0.2f).onComplete([&] { tweens.scale(item, 3.f, 0.2f); });
    run(0.5f);
    EXPECT_EQ(item.position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(item.localScale(), (Vec3{3, 3, 3}));
}

// Starts a tween in one of its callbacks; its setter writes into the component itself.
struct Fader : engine::Component {
    enum class When { Start, Update, Routine } when = When::Start;
    bool onObject = false;  // a move of the object instead of a number
    int* calls = nullptr;   // outlives the component
    float alpha = 1;
    bool started = false;
    void begin() {
        // Update calls this every frame, so without the guard each frame would start another
        // tween.
        if (started) return;
        started = true;
        auto& tweens = world().service<engine::Tweens>();
        if (onObject) {
            Object& target = *world().find("Item");
            // Copies the counter pointer instead of capturing this, because the move goes on after
            // the component has been destroyed.
            tweens.move(target, {5, 0, 0}, 1).onComplete([c = calls] { ++*c; });
        } else {
            tweens.number(1, 0, 1, [this](float v) {
                alpha = v;  // a freed field once the component is gone
                ++*calls;
            });
        }
    }
    void start() override {
        if (when == When::Start) begin();
    }
    void update() override {
        if (when == When::Update) begin();
    }
    void awake() override {
        if (when == When::Routine) startRoutine(Begin());
    }
    engine::Routine Begin() {
        // Waits a frame so that the tween starts from a resumed routine, not from within awake,
        // and still has to be tied to this component.
        co_await engine::NextFrame{};
        begin();
    }
};

// A tween without a target ends with the component that started it, so no setter writes a freed
// field; a tween on an object goes on, whoever started it.
TEST_F(TweenFixture, ATweenWithoutATargetEndsWithTheComponentThatStartedIt) {
    struct Case {
        const char* name;
        Fader::When when;
        bool onObject;
        bool goesOn;
    } cases[] = {
        {"a number started in start", Fader::When::Start, false, false},
        {"a number started in update", Fader::When::Update, false, false},
        {"a number started in a routine", Fader::When::Routine, false, false},
        {"a move of another object", Fader::When::Start, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        engine::Object* owner = nullptr;
        Fader* fader = nullptr;
        {
            // Awake reads the chosen start point, so the fields have to be set before it runs; the
            // scope holds it back until the block closes.
            engine::World::BuildScope scope(w);
            owner = &w.create("Owner");
            fader = &owner->add<Fader>();
            fader->when = c.when;
            fader->onObject = c.onObject;
            fader->calls = &calls;
        }
        run(0.5f);
        ASSERT_TRUE(fader->started);
        // The number's setter has already counted some frames here, whereas the move counts only
        // its completion and still stands at 0.
        int before = calls;
        w.destroy(*owner);
        // Longer than what is left of the 1 s tween, so a surviving tween would show itself by
        // further calls.
        run(1.5f);
        if (c.goesOn) {
            EXPECT_EQ(calls, 1) << "the move completed";
        } else {
            EXPECT_EQ(calls, before) << "no setter call after its owner went";
        }
        EXPECT_EQ(tweens.activeCount(), 0);
    }
    int calls = 0;
    tweens.number(0, 1, 0.5f, [&calls](float) { ++calls; });  // started by no component: runs out
    run(1);
    // Half a second in frames of 0.1 s gives at least five setter calls.
    EXPECT_GE(calls, 5);
}

}  // namespace
