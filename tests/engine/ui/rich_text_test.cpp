/*
 * Feeds marked-up strings to the rich text parser and compares the resulting runs of text, colour,
 * strike and bold. Tags nest and restore the outer style when closed, while markup the parser does
 * not know stays visible as text, both in the runs and in the plain form.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
// GoogleTest finds this through the argument's namespace, so it must stay in engine beside
// TextRun; it makes a failed comparison print readable runs.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" rgba(" << r.color.r << "," << r.color.g << "," << r.color.b << ","
        << r.color.a << ")" << (r.strike ? " strike" : "") << (r.bold ? " bold" : "") << "}";
}
}  // namespace engine

namespace {

using engine::Color;
using engine::TextRun;

const Color kBase = Color::white();
const Color kRed = Color::red();
// The colour 33CC66 as fractions of 255: 0x33 is 51, so red is 51 / 255 = 0.2.
const Color kDone{0x33 / 255.f, 0xCC / 255.f, 0x66 / 255.f, 1};

TEST(RichText, ParsesTheGamesTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // In each expected run the two flags are strike first, then bold.
    const Case cases[] = {
        {"plain", {{"plain", kBase, false, false}}},
        {"", {}},
        // An objective marked done: colour around strike-through.
        {"1. <color=#33CC66><s>Clean the floor</s></color>\n2. Stock",
         {{"1. ", kBase, false, false},
          {"Clean the floor", kDone, true, false},
          {"\n2. Stock", kBase, false, false}}},
        {"<color=red>A<b>B</b></color>C",
         {{"A", kRed, false, false}, {"B", kRed, false, true}, {"C", kBase, false, false}}},
        {"<color=#33cc66>lower-case hex</color>", {{"lower-case hex", kDone, false, false}}},
        {"<color=\"red\">quoted</color>", {{"quoted", kRed, false, false}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.f}, false, false}}},
        // Nested colours restore the outer one.
        {"<color=red>a<color=#33CC66>b</color>c</color>",
         {{"a", kRed, false, false}, {"b", kDone, false, false}, {"c", kRed, false, false}}},
        // Unknown or broken tags are text; stray closings are dropped.
        {"1 < 2 <i>x</i> <color=nope>", {{"1 < 2 <i>x</i> <color=nope>", kBase, false, false}}},
        {"a</b></s></color>b", {{"ab", kBase, false, false}}},
        {"unclosed <b", {{"unclosed <b", kBase, false, false}}},
        {"<B>shout</B>", {{"shout", kBase, false, true}}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parseRichText(c.text, kBase), c.runs) << c.text;
}

TEST(RichText, UntaggedTextTakesTheBaseColour) {
    auto runs = engine::parseRichText("x<color=red>y</color>", Color::black());
    // Stops the test on a wrong count, since indexing a shorter list would be undefined.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color::black());
}

TEST(RichText, PlainTextDropsOnlyTheTags) {
    // The i tag is not one the parser handles, so it is kept as text.
    EXPECT_EQ(engine::plainText("<color=#FF0000><s>Feed</s></color> the <b>cat</b> <i>now</i>"),
              "Feed the cat <i>now</i>");
}

}  // namespace
