/*
 * Exercises the widgets directly through their methods, with no touch input or layout involved.
 * The common rule is that a value is first brought into its allowed form, by clamping, rounding or
 * cutting, and only then compared with the old one to decide whether listeners are told.
 */
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using namespace engine;

TEST(Image, FillAmountClampsToZeroOne) {
    World w;
    auto& image = w.spawn<Image>("Bar");
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1, 1}, {2, 1}};
    for (auto [set, read] : cases) {
        image.setFillAmount(set);
        EXPECT_EQ(image.fillAmount(), read) << set;
    }
}

TEST(Slider, SetValueClampsAndFiresOnlyOnChange) {
    World w;
    auto& slider = w.spawn<Slider>("Price");
    slider.setRange(0, 2);
    std::vector<float> fired;
    slider.onValueChanged.addListener([&](float v) { fired.push_back(v); });
    slider.setValue(1.5f);
    slider.setValue(1.5f);
    slider.setValue(9);  // clamps to 2
    slider.setValue(2);
    // Changes the value without an event, so 0.5 is missing from the list, and the narrower range
    // that follows has something to cut down.
    slider.setValueWithoutNotify(0.5f);
    slider.setRange(0, 0.25f);  // re-clamps and reports the new value
    EXPECT_EQ(fired, (std::vector<float>{1.5f, 2, 0.25f}));
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(slider.normalizedValue(), 1.f);

    slider.wholeNumbers = true;
    slider.setRange(0, 10);
    slider.setValue(3.4f);
    EXPECT_EQ(slider.value(), 3.f);
}

// The value has to be whole and inside the range; where both cannot hold, the range wins, as with
// 0.2 to 0.8 set to 9, which keeps 0.8.
TEST(Slider, WholeNumbersStayInsideARangeWithFractionalEnds) {
    struct Case {
        float min, max, set, kept;
    };
    const Case cases[] = {
        {0.5f, 2.5f, 9, 2},                            // rounding the clamped 2.5 up would leave the range
        {0.5f, 2.5f, -3, 1},                           // and rounding 0.5 down
        {0.5f, 2.5f, 1.4f, 1},                         //
        {2.5f, 0.5f, 9, 2},                            // a reversed range clamps the same way
        {0, 10, 6.6f, 7},      {0.2f, 0.8f, 9, 0.8f},  // no whole number inside: the end itself
    };
    for (const Case& c : cases) {
        World w;
        auto& slider = w.spawn<Slider>("Count");
        slider.wholeNumbers = true;
        slider.setRange(c.min, c.max);
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.kept) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(TextInput, CharacterLimitCountsUtf8CharactersNotBytes) {
    struct Case {
        int limit;
        std::string typed, kept;
    };
    // The é takes two bytes and the € three, so a byte count would cut too early or split a
    // character. A limit of 0 means no limit.
    const Case cases[] = {
        {3, "héllo", "hél"},
        {2, "€€€", "€€"},
        {1, "\xF0\x9F\x90\xB6z", "\xF0\x9F\x90\xB6"},  // a four-byte character stays whole
        {0, "no limit at all", "no limit at all"},
        {5, "abc", "abc"},
    };
    for (const auto& c : cases) {
        World w;
        auto& field = w.spawn<TextInput>("Name");
        field.characterLimit = c.limit;
        int changes = 0;
        field.onValueChanged.addListener([&](std::string) { ++changes; });
        field.setText(c.typed);
        // The comparison must use the cut text: the typed "héllo" always differs from the stored
        // "hél" and would fire again.
        field.setText(c.typed);  // the same cut text again is no change
        EXPECT_EQ(field.text(), c.kept) << c.typed;
        EXPECT_EQ(changes, 1) << c.typed;
    }
}

TEST(Button, ActsOnlyWhileActiveEnabledAndInteractable) {
    World w;
    auto& button = w.spawn<Button>("Ok");
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    EXPECT_TRUE(button.click());
    button.interactable = false;
    EXPECT_FALSE(button.click());
    EXPECT_FALSE(button.press());
    button.interactable = true;
    button.object().setActive(false);
    EXPECT_FALSE(button.click());
    // Only the first click counted; the refused calls returned false and fired nothing.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
