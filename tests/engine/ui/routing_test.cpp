/*
 * Checks how touches and typed keys travel from the input service to widgets. Each test places
 * widgets on a canvas at known screen points, sets finger or key state, and steps the world so
 * that the UI service routes it. The results are read from event counters, widget values and
 * direct hit queries. A finger belongs to whatever it first pressed until it lifts, and many
 * expectations below follow from that rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_service.h"

namespace {

using namespace engine;

// A screen point that no widget covers in the tests that use it.
constexpr Vec2 kEmpty{1700, 900};

// A reference-sized screen, so screen pixels equal canvas units.
struct Screen {
    // Declared first because the services and the canvas below are obtained from it.
    World w;
    Input& in = w.service<Input>();
    UiService& ui = w.service<UiService>();
    Object& canvas = w.create("Canvas");

    Screen() { canvas.add<Canvas>(); }

    Object& widget(std::string name, Vec2 center, Vec2 size, Object* parent = nullptr) {
        Object& o = (parent ? *parent : canvas).createChild(std::move(name));
        o.add<UiRect>().size = size;
        // Turns a screen point into an offset from the middle of the 1920 x 1080 canvas: x = 1160
        // becomes 200. That suits direct children of the canvas; for a nested widget the caller
        // has to set the position again.
        o.setLocalPosition({center.x - 960, center.y - 540, 0});
        return o;
    }
    Button& button(std::string name, Vec2 center, Vec2 size) {
        Object& o = widget(std::move(name), center, size);
        o.add<Image>();
        return o.add<Button>();
    }
    /// One frame with the finger set as given.
    void touch(Vec2 pos, bool held, int id = 0) {
        // The finger state goes in before the step, because the step is what routes it to the
        // widgets.
        in.setTouch(id, pos, held);
        w.step(0.02f);
    }
    void tap(Vec2 pos) {
        touch(pos, true);
        touch(pos, false);
    }
};

struct Counts {
    int press = 0, release = 0, click = 0;
    // The listeners capture this, so a counter must not be copied or moved and has to stay alive
    // while the button can still fire.
    explicit Counts(Button& b) {
        b.onPress.addListener([this] { ++press; });
        b.onRelease.addListener([this] { ++release; });
        b.onClick.addListener([this] { ++click; });
    }
};

TEST(UiService, TopmostHitSkipsInactiveAndStopsAtNonInteractable) {
    Screen s;
    Button& back = s.button("Back", {960, 540}, {400, 200});     // x 760..1160
    Button& front = s.button("Front", {1160, 540}, {200, 200});  // x 1060..1260, drawn later
    const Vec2 overlap{1100, 540};

    EXPECT_EQ(s.ui.topmostAt(overlap).button, &front) << "later siblings draw and hit on top";
    EXPECT_EQ(s.ui.topmostAt({800, 540}).button, &back);
    EXPECT_FALSE(s.ui.topmostAt(kEmpty));
    EXPECT_EQ(s.ui.blockerAt(kEmpty), nullptr);

    front.object().setActive(false);
    EXPECT_EQ(s.ui.topmostAt(overlap).button, &back) << "inactive widgets are not there";
    front.object().setActive(true);
    front.interactable = false;
    EXPECT_FALSE(s.ui.topmostAt(overlap)) << "a non-interactable button swallows the hit";
    // The two queries differ here: topmostAt finds no usable button, while blockerAt still names
    // the object that took the hit.
    EXPECT_EQ(s.ui.blockerAt(overlap), &front.object());
}

TEST(UiService, ImagesBlockTextsDoNotAndChildrenHitTheirButton) {
    Screen s;
    Button& back = s.button("Back", {960, 540}, {400, 200});
    auto& icon = s.widget("Icon", {40, 0}, {50, 50}, &back.object());
    icon.get<UiRect>()->anchor = {0, 0.5f};  // left middle of the button
    // The button's left edge is at x = 760, so the icon's centre lies at 800 and a hit there lands
    // on the child.
    icon.setLocalPosition({40, 0, 0});
    icon.add<Image>();
    EXPECT_EQ(s.ui.topmostAt({800, 540}).button, &back) << "a hit on a child goes to its button";

    // Covers x 950 to 1050 on top of the button and has no button among its parents, so its image
    // stops the hit until raycastTarget is cleared.
    auto& cover = s.widget("Cover", {1000, 540}, {100, 100});
    auto& coverImage = cover.add<Image>();
    EXPECT_FALSE(s.ui.topmostAt({1000, 540}));
    coverImage.raycastTarget = false;
    EXPECT_EQ(s.ui.topmostAt({1000, 540}).button, &back);
    cover.add<Text>().text = "Sale";
    EXPECT_EQ(s.ui.topmostAt({1000, 540}).button, &back) << "texts let hits through by default";

    // A canvas made later but sorted below stays below; sorted above, it wins.
    auto& popupCanvas = s.w.create("Popup");
    auto& popup = popupCanvas.add<Canvas>();
    popup.sortOrder = -1;
    auto& ok = popupCanvas.createChild("Ok");
    // Fills the screen, so at any point the order of the two canvases alone decides which button
    // is hit.
    ok.add<UiRect>().size = {1920, 1080};
    auto& okButton = ok.add<Button>();
    EXPECT_EQ(s.ui.topmostAt({800, 540}).button, &back);
    popup.sortOrder = 1;
    EXPECT_EQ(s.ui.topmostAt({800, 540}).button, &okButton);
    auto widgets = s.ui.widgets();
    ASSERT_FALSE(widgets.empty());
    EXPECT_EQ(widgets.back().component, &okButton) << "draw order matches hit order";
}

TEST(UiService, ClicksOnlyWhenTheFingerLiftsOverThePressedButton) {
    Screen s;
    Button& ok = s.button("Ok", {960, 540}, {200, 100});
    Button& other = s.button("Other", {1400, 540}, {200, 100});
    Counts c(ok), o(other);

    s.touch({960, 540}, true);
    EXPECT_EQ(c.press, 1);
    EXPECT_TRUE(ok.pressed);
    EXPECT_EQ(c.click, 0);
    s.touch({970, 545}, true);
    EXPECT_EQ(c.press, 1) << "holding does not press again";
    s.touch({970, 545}, false);
    EXPECT_EQ(c.release, 1);
    EXPECT_EQ(c.click, 1);
    EXPECT_FALSE(ok.pressed);

    s.touch({960, 540}, true);
    // The press stays with the first button, so the second one gets neither a press nor a click
    // when the finger lifts over it.
    s.touch({1400, 540}, true);  // slide onto the other button
    s.touch({1400, 540}, false);
    EXPECT_EQ(c.release, 2) << "lifting elsewhere still releases";
    EXPECT_EQ(c.click, 1);
    EXPECT_EQ(o.press + o.release + o.click, 0) << "a finger that slides on presses nothing";

    s.touch({960, 540}, true);
    // Cancelling differs from lifting: the finger is still over the button, yet only the release
    // fires.
    s.in.cancelTouch(0);
    s.w.step(0.02f);
    EXPECT_EQ(c.release, 3);
    EXPECT_EQ(c.click, 1) << "a cancelled touch never clicks";

    // A tap that begins and ends between two frames still clicks.
    s.in.setTouch(0, {960, 540}, true);
    // Both changes come before a step, so looking only at the latest state would miss the tap; the
    // two steps that follow give the press and the lift time to be routed.
    s.in.setTouch(0, {960, 540}, false);
    s.w.step(0.02f);
    s.w.step(0.02f);
    EXPECT_EQ(c.click, 2);
}

TEST(UiService, AnInactiveButtonNeverClicks) {
    Screen s;
    Button& ok = s.button("Ok", {960, 540}, {200, 100});
    Counts c(ok);
    ok.object().setActive(false);
    s.tap({960, 540});
    EXPECT_EQ(c.press + c.click, 0);

    ok.object().setActive(true);
    s.touch({960, 540}, true);
    // The finger lifts over the button's place, but the button is no longer active, so it gets its
    // release without a click.
    ok.object().setActive(false);  // hidden while held
    s.touch({960, 540}, false);
    EXPECT_EQ(c.release, 1) << "the held button is let go";
    EXPECT_EQ(c.click, 0);

    ok.object().setActive(true);
    ok.interactable = false;
    s.tap({960, 540});
    // This one press is from the touch before the button was hidden; the tap on the
    // non-interactable button adds none.
    EXPECT_EQ(c.press, 1);
    EXPECT_EQ(c.click, 0);
}

TEST(UiService, DraggingASliderSetsItsValueAcrossItsWidth) {
    Screen s;
    auto& track = s.widget("Volume", {960, 540}, {400, 40});  // x 760..1160
    auto& slider = track.add<Slider>();
    slider.setRange(0, 10);
    std::vector<float> fired;
    slider.onValueChanged.addListener([&](float v) { fired.push_back(v); });

    // The track begins at 760 and is 400 wide, so 860 is a quarter of the way: 2.5 in a range of 0
    // to 10.
    s.touch({860, 540}, true);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "pressing on the track jumps there";
    s.touch({860, 540}, true);  // held still: no change, no event
    // Far outside the track in both directions, but the slider keeps the finger it was pressed
    // with.
    s.touch({3000, 900}, true);
    EXPECT_EQ(slider.value(), 10.f) << "dragging past the end clamps";
    s.touch({0, 540}, true);
    s.touch({0, 540}, false);
    EXPECT_EQ(fired, (std::vector<float>{2.5f, 10, 0}));

    slider.interactable = false;
    // The right end would set 10 if the slider still accepted touches.
    s.tap({1160, 540});
    EXPECT_EQ(slider.value(), 0.f);
}

TEST(UiService, FingersOnUiStayWithTheUiUntilLifted) {
    Screen s;
    s.button("Crouch", {960, 540}, {200, 100});
    s.in.setTouch(1, {960, 540}, true);
    s.in.setTouch(2, kEmpty, true);
    EXPECT_TRUE(s.ui.isPointerOverUi(1)) << "known before the frame routes it";
    EXPECT_FALSE(s.ui.isPointerOverUi(2));
    s.w.step(0.02f);
    s.touch(kEmpty, true, 1);  // slides off the button
    EXPECT_TRUE(s.ui.isPointerOverUi(1));
    EXPECT_TRUE(s.ui.isPointerOverUi()) << "touch 1 is the primary pointer";
    s.touch(kEmpty, false, 1);
    // The lift is routed in the step before; this further frame lets the finger's claim lapse.
    s.w.step(0.02f);
    EXPECT_FALSE(s.ui.isPointerOverUi(1));
    EXPECT_FALSE(s.ui.isPointerOverUi(2));
}

TEST(UiService, TappedTextFieldTakesTypingUntilReturnOrATapElsewhere) {
    Screen s;
    auto& field = s.widget("ShopName", {960, 300}, {600, 80}).add<TextInput>();
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](std::string t) { ended.push_back(t); });

    s.tap({960, 300});
    EXPECT_EQ(s.ui.focusedTextInput(), &field);
    // Without the control character this is five characters, and the limit of 4 cuts the last one.
    s.in.addText("h\x01\xC3\xA9llo");  // a control character is dropped, é counts once
    s.w.step(0.02f);
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");
    s.in.setKey("Backspace", true);
    s.w.step(0.02f);
    // The key has to go up again, so that the next press counts as a new one.
    s.in.setKey("Backspace", false);
    EXPECT_EQ(field.text(), "h\xC3\xA9l");
    for (int i = 0; i < 2; ++i) {
        s.in.setKey("Backspace", true);
        s.w.step(0.02f);
        s.in.setKey("Backspace", false);
    }
    EXPECT_EQ(field.text(), "h") << "backspace removes whole characters";
    s.in.setKey("Return", true);
    s.w.step(0.02f);
    EXPECT_EQ(ended, (std::vector<std::string>{"h"}));
    EXPECT_EQ(s.ui.focusedTextInput(), nullptr);

    s.tap({960, 300});
    // Ends the second edit by losing focus, which reports again although the text has not changed.
    s.tap(kEmpty);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(s.ui.focusedTextInput(), nullptr);
}

}  // namespace
