/*
 * Tests line breaking of styled text with a made-up measure, so the expected widths can be worked
 * out by hand. Each line returned holds pieces, and each piece names the run it came from and its
 * x within the line.
 */
#include "app/rich_text_layout.h"

#include <gtest/gtest.h>

namespace {

using client::layoutRichText;
using engine::TextRun;

// Every character is 10 wide, bold ones 12.
float measure(std::string_view s, bool bold) { return static_cast<float>(s.size()) * (bold ? 12.f : 10.f); }

std::vector<std::string> lineTexts(const std::vector<client::TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& p : l.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(RichTextLayout, WrapsWholeWordsAndDropsTheSpaceAtTheBreak) {
    // "Bin all the" is 11 characters, 110 wide; with " garbage" it would be 190, over the limit of
    // 120.
    auto lines = layoutRichText({{"Bin all the garbage"}}, 120, measure);
    EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"Bin all the", "garbage"}));
    EXPECT_FLOAT_EQ(lines[0].width, 110);
    EXPECT_FLOAT_EQ(lines[1].width, 70);
}

TEST(RichTextLayout, NoWidthMeansOneLinePerParagraph) {
    // Width 0 turns wrapping off; the doubled newline still yields an empty line.
    auto lines = layoutRichText({{"Monday\n\n9:00"}}, 0, measure);
    EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"Monday", "", "9:00"}));
}

TEST(RichTextLayout, AWordTooLongForTheWidthStandsOnItsOwnLine) {
    auto lines = layoutRichText({{"a Superlongword b"}}, 50, measure);
    EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"a", "Superlongword", "b"}));
}

TEST(RichTextLayout, StylesKeepTheirPiecesAndAWordAcrossStylesWrapsWhole) {
    engine::Color green{0, 1, 0, 1};
    std::vector<TextRun> runs{{"Cash ", engine::Color::white(), false, false},
                              {"$15", green, /*strike=*/false, /*bold=*/false},
                              {"00", green, /*strike=*/false, /*bold=*/true}};
    // "Cash $15" is exactly 80 and would fit, but the bold "00" belongs to the same word, so all
    // of "$1500" moves down.
    auto lines = layoutRichText(runs, 80, measure);
    ASSERT_EQ(lineTexts(lines), (std::vector<std::string>{"Cash", "$1500"}));
    ASSERT_EQ(lines[1].pieces.size(), 2u);
    EXPECT_EQ(lines[1].pieces[0].run, 1u);
    EXPECT_EQ(lines[1].pieces[1].run, 2u);
    EXPECT_FLOAT_EQ(lines[1].pieces[1].x, 30);
    EXPECT_FLOAT_EQ(lines[1].width, 30 + 24);
}

}  // namespace
