/*
 * Checks how input set by a driver or by game code appears to readers frame by frame. Tests change
 * buttons, keys, axes, touches or text on the world's Input service, call step() to pass a frame
 * and read the state again. Down and up edges, touch phases and typed text belong to one frame,
 * while held states and axis values last until they are changed. Changes that come too quickly
 * must still be seen, so some of them are carried into a later frame.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Records, during each update, what the game sees of one button: "d" down, "h" held, "u" up.
struct ButtonProbe : engine::Component {
    // Must match the button name that the tests set, or the probe would record only empty texts.
    std::string name = "Jump";
    std::vector<std::string> seen;
    // Runs after the probe has read the button, so whatever it changes cannot show in the entry
    // just recorded.
    std::function<void(Input&)> duringUpdate;
    void update() override {
        auto& in = world().service<Input>();
        // The letters are added in a fixed order, so "dhu" means that all three were true in one
        // update, not that they followed one another.
        std::string s;
        if (in.buttonDown(name)) s += "d";
        if (in.button(name)) s += "h";
        if (in.buttonUp(name)) s += "u";
        seen.push_back(s);
        if (duringUpdate) duringUpdate(in);
    }
};

struct EdgeCase {
    const char* what;
    // Per frame: button changes set before the step ('1' press, '0' release, '-' nothing).
    std::vector<std::string> before;
    // One entry for each step, so it must be as long as before. An empty text means that nothing
    // was down, held or up.
    std::vector<std::string> seen;
};

TEST(Input, ButtonEdgesLastExactlyOneFrame) {
    const EdgeCase cases[] = {
        {"press, hold, release", {"1", "-", "0", "-"}, {"dh", "h", "u", ""}},
        {"press and release between two frames", {"10", "-"}, {"du", ""}},
        {"a driver repeating the held state every frame",
         {"1", "1", "1", "0", "0"},
         {"dh", "h", "h", "u", ""}},
        {"release, press again between frames", {"1", "01", "-"}, {"dh", "dhu", "h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World w;
        auto& in = w.service<Input>();
        auto& probe = w.spawn<ButtonProbe>("Probe");
        for (const std::string& ops : c.before) {
            for (char op : ops)
                if (op != '-') in.setButton("Jump", op == '1');
            w.step(0.02f);
        }
        EXPECT_EQ(probe.seen, c.seen);
    }
}

TEST(Input, PressSetDuringAFrameShowsDownInTheNextFrameOnce) {
    engine::World w;
    auto& probe = w.spawn<ButtonProbe>("Probe");
    int frame = 0;
    // A UI handler pressing a virtual button mid-frame, after this frame's readers ran.
    probe.duringUpdate = [&](Input& in) {
        // The press comes in frame 1 after the probe has read, so it must outlive the end of that
        // frame and show as down in frame 2. The release in frame 3 shows in frame 4 the same way.
        if (++frame == 1) in.setButton("Jump", true);
        if (frame == 3) in.setButton("Jump", false);
    };
    for (int i = 0; i < 5; ++i) w.step(0.02f);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"", "dh", "h", "u", ""}));
}

TEST(Input, KeysHaveTheirOwnEdgesAndAxesHoldTheirValue) {
    engine::World w;
    auto& in = w.service<Input>();
    in.setKey("Escape", true);
    // Outside a step, the change can be read at once. The following step ends the edge but leaves
    // the key held.
    EXPECT_TRUE(in.keyDown("Escape"));
    EXPECT_FALSE(in.buttonDown("Escape")) << "keys and buttons are separate tables";
    w.step(0.02f);
    EXPECT_FALSE(in.keyDown("Escape"));
    EXPECT_TRUE(in.key("Escape"));

    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    // An unknown axis reads as 0 like one at rest, so a misspelled name gives no error here.
    EXPECT_EQ(in.axis("No Such Axis"), 0.f);
    in.setAxis("Horizontal", -1);
    w.step(0.02f);
    EXPECT_EQ(in.axis("Horizontal"), -1.f);
}

TEST(Input, TouchPhasesFollowTheFingerAcrossFrames) {
    engine::World w;
    auto& in = w.service<Input>();
    EXPECT_EQ(in.pointer().phase, TouchPhase::None);

    in.setTouch(3, {10, 20}, true);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.pointer().phase, TouchPhase::Began);
    EXPECT_EQ(in.pointer().id, 3);
    EXPECT_TRUE(in.pointerDown());
    w.step(0.02f);
    // A finger that stays down without a new report turns from Began to Stationary when the frame
    // passes.
    EXPECT_EQ(in.pointer().phase, TouchPhase::Stationary);
    in.setTouch(3, {15, 20}, true);
    EXPECT_EQ(in.pointer().phase, TouchPhase::Moved);
    // The movement is 15 - 10 = 5 along x. It covers one frame, so after the next step it is zero
    // again.
    EXPECT_EQ(in.pointer().deltaPosition, (Vec2{5, 0}));
    w.step(0.02f);
    EXPECT_EQ(in.pointer().deltaPosition, (Vec2{}));
    in.setTouch(3, {16, 21}, false);
    // The lifted touch stays listed as Ended until the step, giving readers a chance to see the
    // end before it disappears.
    EXPECT_EQ(in.pointer().phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointerUp());
    w.step(0.02f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.pointer().phase, TouchPhase::None);
    EXPECT_EQ(in.pointer().position, (Vec2{16, 21})) << "the pointer keeps its last position";
}

TEST(Input, TapWithinOneFrameReadsBeganThenEnded) {
    engine::World w;
    auto& in = w.service<Input>();
    in.setTouch(0, {100, 100}, true);
    in.setTouch(0, {100, 100}, false);
    // The end is already reported but held back, so readers get a full frame of Began before Ended
    // follows.
    EXPECT_EQ(in.pointer().phase, TouchPhase::Began);
    w.step(0.02f);
    EXPECT_EQ(in.pointer().phase, TouchPhase::Ended);
    // A new tap of the same finger before the old end was seen waits behind it.
    in.setTouch(0, {200, 100}, true);
    // The new tap has the same id as the ended touch, so showing it now would hide the end of the
    // first.
    EXPECT_EQ(in.pointer().phase, TouchPhase::Ended);
    w.step(0.02f);
    EXPECT_EQ(in.pointer().phase, TouchPhase::Began);
    EXPECT_EQ(in.pointer().position, (Vec2{200, 100}));
}

TEST(Input, PrimaryPointerIsTheOldestTouchAndCancelEndsATouch) {
    engine::World w;
    auto& in = w.service<Input>();
    in.setTouch(7, {1, 1}, true);
    w.step(0.02f);
    in.setTouch(2, {2, 2}, true);
    ASSERT_EQ(in.touchCount(), 2);
    // Age decides, not the id: touch 7 came first and stays primary although 2 is the smaller
    // number.
    EXPECT_EQ(in.pointer().id, 7);
    EXPECT_EQ(in.findTouch(2)->phase, TouchPhase::Began);
    in.cancelTouch(7);
    // A canceled touch can still be looked up until the step. After it, the remaining touch 2
    // becomes the primary pointer.
    EXPECT_EQ(in.findTouch(7)->phase, TouchPhase::Canceled);
    w.step(0.02f);
    EXPECT_EQ(in.pointer().id, 2);
}

TEST(Input, TypedTextLastsOneFrame) {
    engine::World w;
    auto& in = w.service<Input>();
    in.addText("é");
    in.addText("a");
    // Pieces added within one frame are joined in order, including characters that take more than
    // one byte. The step then empties the text, so it is not typed twice.
    EXPECT_EQ(in.typedText(), "éa");
    w.step(0.02f);
    EXPECT_EQ(in.typedText(), "");
}

}  // namespace
