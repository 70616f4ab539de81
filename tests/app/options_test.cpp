/*
 * Feeds argument lists to parseOptions and checks the result, which carries both the options and
 * an error text. Good input must fill the typed fields, no input must leave the defaults, and bad
 * input must make ok() false with an error that points at the culprit.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

using client::parseOptions;

TEST(Options, DefaultsOpenTheFirstSceneInA1280By720Window) {
    auto p = parseOptions({});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    // Options without a default value stay empty, which differs from being given an empty text.
    EXPECT_FALSE(p.options.screenshot);
    EXPECT_FALSE(p.options.dataDir);
    EXPECT_EQ(p.options.scene, "");
    EXPECT_EQ(p.options.seed, 1u);
}

TEST(Options, EveryOptionIsRead) {
    auto p = parseOptions({"--screenshot", "out.png", "--after", "2.5", "--data-dir", "/tmp/x", "--scene",
                           "UiScreens", "--seed", "42", "--windowed", "800x600"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(*p.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(p.options.screenshotAfter, 2.5);
    EXPECT_EQ(*p.options.dataDir, "/tmp/x");
    EXPECT_EQ(p.options.scene, "UiScreens");
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    // Parsed on its own, as are the next two, because --compare-looks is refused together with
    // --flat.
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    EXPECT_TRUE(parseOptions({"--flat"}).options.flat);
    EXPECT_DOUBLE_EQ(parseOptions({"--compare-looks", "10"}).options.compareLooks, 10);
    // --speed is accepted only beside --autoplay, so the two are tested as a pair.
    auto watched = parseOptions({"--autoplay", "--speed", "4"});
    EXPECT_TRUE(watched.ok()) << watched.error;
    EXPECT_TRUE(watched.options.autoplay);
    EXPECT_DOUBLE_EQ(watched.options.speed, 4);
}

TEST(Options, BadArgumentsAreNamedInTheError) {
    struct Case {
        std::vector<std::string> args;
        // Searched for as a part of the error, so the wording around it may change freely.
        std::string mentions;
    };
    // The rows cover unknown names, missing values, malformed or out-of-range values and options
    // that need or exclude each other. Speed 4 passes above, while 0 and 100 are refused here.
    // Each row needs at least one argument, since the failure message prints the first.
    for (const Case& c : std::vector<Case>{{{"--fullscreen"}, "--fullscreen"},
                                           {{"--seed"}, "--seed needs a value"},
                                           {{"--seed", "-3"}, "-3"},
                                           {{"--windowed", "800"}, "800"},
                                           {{"--windowed", "10x10"}, "10x10"},
                                           {{"--windowed", "800x600x2"}, "800x600x2"},
                                           {{"--screenshot", "a.png", "--after", "soon"}, "soon"},
                                           {{"--screenshot", "a.png", "--after", "-1"}, "-1"},
                                           {{"--after", "2"}, "--after needs --screenshot"},
                                           {{"--compare-looks", "0"}, "0"},
                                           {{"--flat", "--compare-looks", "5"}, "leave out --flat"},
                                           {{"--speed", "4"}, "--speed needs --autoplay"},
                                           {{"--autoplay", "--speed", "0"}, "0"},
                                           {{"--autoplay", "--speed", "100"}, "100"},
                                           {{"--autoplay", "--scene", "PetShop"}, "takes no --scene"}}) {
        auto p = parseOptions(c.args);
        EXPECT_FALSE(p.ok()) << c.args[0];
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    }
}

}  // namespace
