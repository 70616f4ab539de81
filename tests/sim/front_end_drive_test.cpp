// The splash and the menu driven through the automation protocol, as a tool or a bot would.
#include <gtest/gtest.h>

#include "sim/session.h"
#include "sim/temp_dir.h"

namespace {

using sim::Json;

// The folder is declared before the session because the session's options take its path, and
// members are destroyed in reverse, so the session goes first. Answers are handed back unchecked:
// each test looks at "ok" itself where it matters.
struct Drive {
    sim::TempDir dir{"petshop-front-end"};
    std::unique_ptr<sim::Session> session;
    explicit Drive(const char* scene) {
        sim::SessionOptions options;
        options.scene = scene;
        options.dataDir = dir.path() / "data";
        session = std::make_unique<sim::Session>(std::move(options));
    }
    Json ask(const std::string& line) { return Json::parse(session->handle(line)); }
};

TEST(FrontEndDrive, TheSplashFillsItsBarToOneAndLeadsIntoTheShop) {
    Drive d("Splash");
    EXPECT_EQ(d.ask(R"({"cmd":"step","seconds":2.5})")["scene"], "Splash");
    double most = 0;
    std::string scene;
    // The bar is read before each step, so its last reading comes from the final frame of the
    // splash. The step that changes the scene sets the name, and the next image request fails and
    // ends the loop before "fill" is read. The 120-frame limit lets a stuck splash fail the scene
    // check instead of looping forever.
    for (int frame = 0; frame < 120; ++frame) {
        Json bar = d.ask(R"({"cmd":"image","path":"Splash/LoadingBarBack/LoadingBar"})");
        if (!bar["ok"].get<bool>()) break;  // the splash is gone
        most = std::max(most, bar["fill"].get<double>());
        scene = d.ask(R"({"cmd":"step"})")["scene"];
    }
    EXPECT_EQ(scene, "PetShop");
    // As the highest fill seen, this fails both when the bar stops short of 1 and when it
    // overshoots.
    EXPECT_DOUBLE_EQ(most, 1);
    EXPECT_EQ(d.ask(R"({"cmd":"text","path":"HUD/CashPanel/Cash"})")["text"], "$1500");
    EXPECT_TRUE(d.ask(R"({"cmd":"object","path":"AdsOverlay/FullScreenAd"})")["active"].get<bool>())
        << "the app-open ad is up";
    d.ask(R"({"cmd":"step","seconds":1.5})");
    Json close = d.ask(R"({"cmd":"click","path":"AdsOverlay/FullScreenAd/Frame/Close"})");
    EXPECT_TRUE(close["ok"].get<bool>()) << close.dump();
    d.ask(R"({"cmd":"step","frames":2})");
    EXPECT_TRUE(d.ask(R"({"cmd":"find","path":"AdsOverlay/FullScreenAd"})")["paths"].empty())
        << "the ad is closed";
}

TEST(FrontEndDrive, TheMenuPlaysIntoTheShop) {
    Drive d("UiScreens");
    d.ask(R"({"cmd":"step","frames":2})");
    EXPECT_EQ(d.ask(R"({"cmd":"text","path":"Menu/MainPanel/Play/Label"})")["text"], "Play");
    EXPECT_TRUE(d.ask(R"({"cmd":"click","path":"Menu/MainPanel/Play"})")["ok"].get<bool>());
    // No step is sent after the click, so the loading panel has to be up as soon as the click is
    // answered.
    EXPECT_TRUE(d.ask(R"({"cmd":"object","path":"Menu/LoadingPanel"})")["active"].get<bool>());
    EXPECT_EQ(d.ask(R"({"cmd":"step","seconds":1})")["scene"], "PetShop");
    EXPECT_TRUE(d.ask(R"({"cmd":"object","path":"HUD/CashPanel/Cash"})")["active"].get<bool>());
}

}  // namespace
