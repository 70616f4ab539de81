// The typewriter text and the timed fill bar, driven frame by frame.
#include <gtest/gtest.h>

#include "game/core/fill_image_script.h"
#include "game/core/text_display.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

// Small steps keep the timing checks tight: they allow an error of two steps, 0.005 s.
constexpr float kDt = 0.0025f;  // 1/80 s is five steps

struct Typewriter : ::testing::Test {
    engine::testing::World w;
    SoundManager& sm = testing::makeSoundManager(w.world());
    TextDisplay* display = nullptr;
    engine::Text* label = nullptr;

    Typewriter() {
        // A looping source does not end by itself, so silence in these tests means that the
        // display stopped it.
        sm.TypingSource->loop = true;
        engine::World::BuildScope scope(w.world());
        auto& panel = w->create("Panel");
        label = &panel.add<engine::Text>();
        display = &panel.add<TextDisplay>();
        display->displayText = "0123456789";
        display->textLegacy = *label;
        // The panel is left hidden, so a test can change settings first and start the routine by
        // activating it.
        panel.setActive(false);
    }
    engine::Object& panel() { return display->object(); }
    bool typing() { return sm.TypingSource->isPlaying(); }
    /// Seconds from now until the condition holds, stepping kDt; -1 when it does not within 3 s.
    template <class F>
    float secondsUntil(F done) {
        // The condition is checked before stepping, so one that already holds gives 0 and leaves
        // the world where it is. The result counts from the call, which is why callers add up the
        // parts.
        for (float t = 0; t < 3; t += kDt) {
            if (done()) return t;
            w.step(1, kDt);
        }
        return -1;
    }
};

TEST_F(Typewriter, TypesTheMessageAfterItsDelayAndStopsTheSoundOneStepLater) {
    w.step(1, kDt);
    panel().setActive(true);
    float started = secondsUntil([&] { return typing(); });
    EXPECT_NEAR(started, 1, 2 * kDt);
    EXPECT_EQ(label->text, "");
    float complete = started + secondsUntil([&] { return label->text == "0123456789"; });
    // With the default settings ten letters at 80 per second take 0.125 s after the 1 second
    // delay, so the text is complete at about 1.125 s.
    EXPECT_NEAR(complete, 1 + 10 / 80.f, 2 * kDt);
    EXPECT_TRUE(typing()) << "the whole text shows for a step with the sound still on";
    float stopped = complete + secondsUntil([&] { return !typing(); });
    EXPECT_NEAR(stopped - complete, 1 / 80.f, 2 * kDt);
}

TEST_F(Typewriter, DisablingStopsTheSoundAtOnceAndEnablingStartsAgainFromTheFirstLetter) {
    panel().setActive(true);
    // 0.05 s past the delay is about four letters, so the panel is hidden in the middle of the
    // message.
    w.run(1.05f, kDt);
    ASSERT_TRUE(typing());
    panel().setActive(false);
    EXPECT_FALSE(typing());
    panel().setActive(true);
    w.run(0.5f, kDt);
    EXPECT_FALSE(typing()) << "waits its delay again";
    // Half a second has passed since the panel came back; the other half completes the full delay
    // of 1 second.
    EXPECT_NEAR(secondsUntil([&] { return typing(); }), 0.5f, 2 * kDt);
    EXPECT_EQ(label->text, "");
}

TEST_F(Typewriter, ARestartWhileTypingRunsOneRoutineAndChangedTextGoesOnFromThePosition) {
    panel().setActive(true);
    w.run(1.05f, kDt);
    // Restarted without hiding the panel, so the running routine has to be ended by the restart
    // itself.
    display->restart();
    std::string shown = label->text;
    ASSERT_FALSE(shown.empty());
    // Still inside the new routine's 1 second delay, so a change of the text here could come just
    // from the old routine.
    w.run(0.9f, kDt);
    EXPECT_EQ(label->text, shown) << "the first routine stopped with the restart";
    EXPECT_FALSE(typing()) << "the stopped routine's sound stops with it";
    // Now 1.05 s after the restart, with a few digits typed. The message is then swapped for a
    // longer one, and the final label holds no digits because the letters before the current
    // position are taken from the new text too.
    w.run(0.15f, kDt);
    display->displayText = "abcdefghijklmnopqrst";
    secondsUntil([&] { return !typing(); });
    EXPECT_EQ(label->text, "abcdefghijklmnopqrst");
}

TEST_F(Typewriter, ANonPositiveSpeedShowsTheWholeTextAtOnceAndAMissingLabelIsAnError) {
    for (float speed : {0.f, -5.f}) {
        display->displaySpeed = speed;
        display->initialDelay = 0;
        panel().setActive(true);
        w.step(2, kDt);
        EXPECT_EQ(label->text, "0123456789") << speed;
        w.step(2, kDt);
        EXPECT_FALSE(typing()) << speed;
        // Hiding the panel and clearing the label gives the next speed a blank start; otherwise
        // the old text would satisfy the check.
        panel().setActive(false);
        label->text.clear();
    }
    display->textLegacy = nullptr;
    panel().setActive(true);
    w.step(1, kDt);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no text label"));
}

struct FillBar : ::testing::Test {
    engine::testing::World w;
    FillImageScript* fill = nullptr;
    engine::Image* bar = nullptr;

    FillBar() {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("Bar");
        bar = &o.add<engine::Image>();
        fill = &o.add<FillImageScript>();
        fill->fillImage = *bar;
        // Hidden until a test calls show, so the amounts and times can be set before the fill
        // begins.
        o.setActive(false);
    }
    void show(bool shown) { fill->object().setActive(shown); }
};

TEST_F(FillBar, FillsOverItsTimeAndRestartsFromTheStartWhenShownAgain) {
    struct Case {
        float start, end;
    };
    // One bar rises and one falls. The fill takes 2 s by default, so after 1 s they stand midway,
    // at 0.5 and 0.625.
    for (Case c : {Case{0, 1}, Case{1, 0.25f}}) {
        fill->startFillAmount = c.start;
        fill->endFillAmount = c.end;
        show(true);
        w.run(1, 0.02f);
        EXPECT_NEAR(bar->fillAmount(), (c.start + c.end) / 2, 0.02f) << c.start << " to " << c.end;
        // 2.1 s in total, just past the end, where the bar must rest exactly on its end value.
        w.run(1.1f, 0.02f);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.end);
        show(false);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.start) << "hiding returns the bar to its start";
        show(true);
        // A quarter of the 2 s: the rising bar is at 0.25 and the falling one at 1 - 0.75 / 4 =
        // 0.8125.
        w.run(0.5f, 0.02f);
        EXPECT_NEAR(bar->fillAmount(), c.start + (c.end - c.start) / 4, 0.02f)
            << "shown again, it starts over";
        show(false);
    }
}

TEST_F(FillBar, WaitsItsDelayAndANonPositiveTimeFillsAtOnce) {
    fill->delayBeforeStart = 0.5f;
    show(true);
    // Just short of the 0.5 s delay, so the bar has not moved yet.
    w.run(0.45f, 0.02f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    // Hiding ends the waiting fill, so the next show starts afresh with the new delay and time.
    show(false);
    fill->delayBeforeStart = 0;
    fill->fillTime = 0;
    show(true);
    w.step(2, 0.02f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

}  // namespace
}  // namespace game
