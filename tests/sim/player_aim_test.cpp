// "aim" on the shop's own player: the view turns to the target and the player's controller keeps it
// there on the frames that follow.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/session.h"
#include "sim/temp_dir.h"
#include "tests/sim/session_test_util.h"

namespace {

using sim::Json;

engine::Vec3 vec3(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

TEST(SessionAim, TurnsTheShopsPlayerAndTheControllerKeepsTheView) {
    sim::TempDir dir("petshop-sim-test");
    sim::SessionOptions options;
    options.dataDir = dir.path();
    sim::Session s(std::move(options));
    s.stepFrames(5);
    engine::Vec3 spots[] = {{3, 1, 6}, {-4, 2.5f, 3}, {1, 0.2f, -2}};  // right, up left, low behind
    for (engine::Vec3 spot : spots) {
        s.world().create("Target").setPosition(spot);
        Json aimed = s.answer({{"cmd", "aim"}, {"path", "Target"}});
        ASSERT_TRUE(simtest::hasFields(aimed, {{"ok", true}, {"eye", "Player/PlayerCamera"}}))
            << aimed.dump();
        s.stepFrames(3);  // the controller looks on from where aim left it
        Json eye = s.answer({{"cmd", "object"}, {"path", "Player/PlayerCamera"}});
        engine::Vec3 want = (spot - vec3(eye["position"])).normalized();
        engine::Vec3 got = s.world().find("Player/PlayerCamera")->forward();
        EXPECT_GT(engine::dot(got, want), 0.999f)
            << "aiming at " << spot.x << ", " << spot.y << ", " << spot.z;
        s.world().destroy(*s.world().find("Target"));
    }
}

TEST(SessionAim, LooksOnFromTheAimedPitchUpToTheControllersLimit) {
    sim::TempDir dir("petshop-sim-test");
    sim::SessionOptions options;
    options.dataDir = dir.path();
    sim::Session s(std::move(options));
    s.stepFrames(5);
    engine::Object& eye = *s.world().find("Player/PlayerCamera");
    // 40 degrees up, straight ahead.
    s.world().create("Target").setPosition(eye.position() +
                                           engine::Vec3{0, 5 * std::tan(40.f * 3.14159265f / 180), 5});
    ASSERT_EQ(s.answer({{"cmd", "aim"}, {"path", "Target"}})["ok"], true);
    // One frame of the mouse 60 degrees further up: past the 90-degree limit only if the controller
    // knows it already looks 40 up.
    Json player =
        s.answer({{"cmd", "component"}, {"path", "Player"}, {"name", "PlayerController"}})["fields"];
    float perFrame = 2 * player["mouseSensetivity"].get<float>() * s.dt();
    s.answer({{"cmd", "input"}, {"axes", {{"Mouse Y", 60 / perFrame}}}});
    s.stepFrames(1);
    s.answer({{"cmd", "input"}, {"axes", {{"Mouse Y", 0}}}});
    s.stepFrames(1);
    EXPECT_GT(eye.forward().y, 0.999f) << "held at straight up, not turned over the top";
}

}  // namespace
