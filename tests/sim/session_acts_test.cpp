/*
 * Drives a session on a small fixture scene through JSON requests and checks both the answers and
 * what the game did with them. Requests such as click or slider take effect at once, while axes,
 * buttons and the pointer are read by the game in the next step, so the input tests step before
 * they look. Results are read back through other requests: the Ledger component counts clicks, and
 * InputProbe shows the input of the latest frame. Each test opens its own session, so frame
 * numbers start from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/state/store.h"
#include "tests/sim/session_test_util.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;
using simtest::FixtureSession;
using simtest::hasFields;

// Reads the count the Ledger component keeps, so a click is proved by its effect in the game and
// not just by an ok answer.
int clicks(FixtureSession& s) {
    return s.ask({{"cmd", "component"}, {"path", "Ledger"}, {"name", "Ledger"}})["fields"]["clicks"]
        .get<int>();
}

TEST(SessionActs, ButtonsSlidersAndTextFieldsActAsAFingerWould) {
    FixtureSession s;
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "click"}, {"path", "Canvas/Buttons/Open"}}), {{"ok", true}}));
    EXPECT_EQ(clicks(s), 1);

    EXPECT_TRUE(hasFields(s.ask({{"cmd", "press"}, {"path", "Canvas/Buttons/Hold"}}),
                          {{"ok", true}, {"pressed", true}}));
    // press keeps the button down across requests until release, and this query reads that state
    // without changing it.
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "button"}, {"path", "Canvas/Buttons/Hold"}}), {{"pressed", true}}));
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "release"}, {"path", "Canvas/Buttons/Hold"}}),
                          {{"ok", true}, {"pressed", false}}));
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "release"}, {"path", "Canvas/Buttons/Hold"}}), {{"ok", false}}))
        << "a button that is not held cannot be released";

    // Whole numbers round; the range clamps.
    EXPECT_TRUE(
        hasFields(s.ask({{"cmd", "slider"}, {"path", "Canvas/Volume"}, {"value", 3.6}}), {{"value", 4}}));
    EXPECT_TRUE(
        hasFields(s.ask({{"cmd", "slider"}, {"path", "Canvas/Volume"}, {"value", 99}}), {{"value", 10}}));
    // The character limit applies, and the field reports the finished edit.
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "type"}, {"path", "Canvas/Name"}, {"text", "Rexford"}}),
                          {{"text", "Rexf"}}));

    // The whole list is compared, so an extra line would fail. Only the press, the release and the
    // finished edit wrote one; the click, the slider moves and the refused release left none.
    Json log = s.ask({{"cmd", "log"}});
    EXPECT_EQ(log["lines"], Json::parse(R"([{"level":"info","text":"hold pressed"},
        {"level":"warning","text":"hold released"},{"level":"info","text":"name set to Rexf"}])"));
    EXPECT_EQ(s.ask({{"cmd", "log"}})["lines"], Json::array()) << "only the lines since the last call";
}

TEST(SessionActs, StepsFramesOrSecondsAndTheGameMovesOn) {
    FixtureSession s;
    // A frame is 1/60 s: 3 frames give 0.05 s, and one more second adds 60 frames, for frame 63 at
    // 1.05 s.
    EXPECT_TRUE(
        hasFields(s.ask({{"cmd", "step"}, {"frames", 3}}), {{"ok", true}, {"frame", 3}, {"time", 0.05}}));
    EXPECT_TRUE(
        hasFields(s.ask({{"cmd", "step"}, {"seconds", 1}}), {{"frame", 63}, {"frames", 60}, {"time", 1.05}}));
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "step"}}), {{"frame", 64}})) << "one frame when neither is given";
    // Zero frames is a valid request that runs nothing, unlike leaving the count out, which runs
    // one.
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "step"}, {"frames", 0}}), {{"frame", 64}}));
    // The ledger ran each frame: the HUD text and the saved state follow it.
    Json cash = s.ask({{"cmd", "state"}, {"op", "get"}, {"key", "Cash"}});
    EXPECT_TRUE(hasFields(cash, {{"exists", true}, {"type", "float"}}));
    // The balance has to be above 1563 after the 64 frames run so far. The HUD shows it with the
    // fraction cut off, so 1564.9 would read $1564.
    EXPECT_GT(cash["value"].get<double>(), 1500 + 63);
    EXPECT_EQ(s.ask({{"cmd", "text"}, {"path", "Canvas/HUD/Cash"}})["text"],
              "$" + std::to_string(static_cast<int>(cash["value"].get<double>())));
}

TEST(SessionActs, AQuitFromTheGameStopsTheStepsButNotTheSession) {
    FixtureSession s;
    s.ask({{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(s.ask({{"cmd", "time"}}).contains("quitRequested"));
    s.ask({{"cmd", "click"}, {"path", "Canvas/Buttons/Quit"}});
    // The quit is seen before the first of the ten frames, so none runs and the counter stays at
    // 2, yet the step is still answered with ok.
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "step"}, {"frames", 10}}),
                          {{"ok", true}, {"frames", 0}, {"frame", 2}, {"quitRequested", true}}));
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "text"}, {"path", "Canvas/HUD/Cash"}}), {{"ok", true}}))
        << "what the game left behind can still be read";
    EXPECT_FALSE(s.session->finished());
}

TEST(SessionActs, LoadsAScene) {
    FixtureSession s;
    Json loaded = s.ask({{"cmd", "load"}, {"scene", "Empty"}});
    EXPECT_TRUE(hasFields(loaded, {{"ok", true}, {"scene", "Empty"}}));
    EXPECT_GT(loaded["frames"].get<int>(), 0) << "loads take frames, as in the game";
    // A search that finds nothing answers an empty list, not an error. Here it shows that the old
    // scene's objects are gone.
    EXPECT_EQ(s.ask({{"cmd", "find"}, {"name", "Ledger"}})["paths"], Json::array());
    EXPECT_TRUE(
        hasFields(s.ask({{"cmd", "load"}, {"scene", "Fixture"}}), {{"ok", true}, {"scene", "Fixture"}}));
    EXPECT_EQ(s.ask({{"cmd", "find"}, {"name", "Ledger"}})["paths"], Json::array({"Ledger"}));
}

TEST(SessionActs, FocusReachesTheGameAndFlushesTheSavedState) {
    FixtureSession s;
    s.ask({{"cmd", "step"}, {"frames", 2}});
    auto& store = s.session->world().service<engine::Store>();
    // Without unsaved changes here, finding a clean store after the focus loss would prove
    // nothing.
    ASSERT_TRUE(store.dirty());
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "focus"}, {"value", false}}), {{"ok", true}, {"focus", false}}));
    EXPECT_FALSE(s.session->world().hasFocus());
    EXPECT_FALSE(store.dirty()) << "losing focus writes the saved state";
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "focus"}, {"value", true}}), {{"focus", true}}));
}

TEST(SessionState, ReadsAndWritesEveryTypeAndKeepsItOnDisk) {
    simtest::FixtureSession s;
    const char* script[][2] = {
        {R"({"cmd":"state","op":"set","key":"Cash","type":"float","value":12.5})",
         R"({"ok":true,"exists":true,"type":"float","value":12.5})"},
        {R"({"cmd":"state","op":"set","key":"Level","type":"int","value":3})", R"({"type":"int","value":3})"},
        {R"({"cmd":"state","op":"set","key":"LevelName","type":"string","value":"Starter"})",
         R"({"type":"string","value":"Starter"})"},
        {R"({"cmd":"state","op":"get","key":"Level"})", R"({"exists":true,"type":"int","value":3})"},
        {R"({"cmd":"state","op":"get","key":"level"})", R"({"exists":false})"},
        {R"({"cmd":"state","op":"has","key":"Cash"})", R"({"ok":true,"exists":true})"},
        {R"({"cmd":"state","op":"keys","prefix":"Level"})", R"({"ok":true,"keys":["Level","LevelName"]})"},
        {R"({"cmd":"state","op":"keys"})", R"({"keys":["Cash","Level","LevelName"]})"},
        {R"({"cmd":"state","op":"erase","key":"Cash"})", R"({"ok":true,"existed":true})"},
        {R"({"cmd":"state","op":"erase","key":"Cash"})", R"({"ok":true,"existed":false})"},
        {R"({"cmd":"state","op":"flush"})", R"({"ok":true})"},
    };
    // The lines run in order on one store, so later ones rely on those before. Keys are
    // case-sensitive, the prefix Level also matches the key Level itself, and the second erase of
    // Cash finds it already gone.
    for (const auto& [request, expected] : script) {
        SCOPED_TRACE(request);
        EXPECT_TRUE(hasFields(s.ask(Json::parse(request)), Json::parse(expected)));
    }
    // Another run on the same data folder finds what was flushed.
    sim::SessionOptions again;
    again.dataDir = s.dir.path();
    again.scene = "Empty";
    again.registerScenes = simtest::registerFixtureScenes;
    // The first session is closed before the second opens the same folder, while s itself lives on
    // and keeps dir. Cash was erased before the flush, so two keys remain.
    s.session.reset();
    sim::Session next(std::move(again));
    EXPECT_TRUE(hasFields(next.answer(Json::parse(R"({"cmd":"state","op":"keys"})")),
                          {{"keys", Json::array({"Level", "LevelName"})}}));
}

// Gives the input as the game read it in the latest frame. In crouch, d marks the frame the button
// went down, h that it is held, and u the frame it came up.
Json probe(FixtureSession& s) {
    return s.ask({{"cmd", "component"}, {"path", "Probe"}, {"name", "InputProbe"}})["fields"];
}

TEST(SessionInput, AxesAndButtonsHoldUntilChangedAndShowTheirEdges) {
    FixtureSession s;
    const char* script[][2] = {
        {R"({"cmd":"input","axes":{"Horizontal":1},"down":["Crouch"]})",
         R"({"ok":true,"axes":{"Horizontal":1},"held":["Crouch"]})"},
        {R"({"cmd":"step"})", R"({"horizontal":1,"crouch":"dh"})"},
        {R"({"cmd":"step","frames":3})", R"({"horizontal":1,"crouch":"h"})"},
        {R"({"cmd":"input","axes":{"Horizontal":-0.5},"up":["Crouch"]})", R"({"ok":true,"held":[]})"},
        {R"({"cmd":"step"})", R"({"horizontal":-0.5,"crouch":"u"})"},
        {R"({"cmd":"input","tap":["Crouch"]})", R"({"ok":true})"},
        {R"({"cmd":"step"})", R"({"crouch":"du"})"},
        {R"({"cmd":"step"})", R"({"crouch":""})"},
    };
    // Three more frames after the press leave only h, because the down edge lasts one frame. A tap
    // gives both edges in a single frame, du, without counting as held, and is gone in the next.
    for (const auto& [request, expected] : script) {
        SCOPED_TRACE(request);
        // Of the answers in this script, only those to step carry a frame, which is how the two
        // kinds are told apart.
        Json answer = s.ask(Json::parse(request));
        // Steps are checked by what the game read in them.
        EXPECT_TRUE(hasFields(answer.contains("frame") ? probe(s) : answer, Json::parse(expected)));
    }
}

TEST(SessionInput, APointerTapGoesThroughTheUiToTheButtonUnderIt) {
    FixtureSession s;
    EXPECT_TRUE(hasFields(s.ask(Json::parse(R"({"cmd":"input","pointer":{"x":960,"y":540,"phase":"tap"}})")),
                          {{"ok", true}}));
    // A pointer tap needs two frames, began and then ended, where a button tap fits in one.
    s.ask({{"cmd", "step"}});
    EXPECT_EQ(probe(s)["pointer"], "began");
    EXPECT_EQ(clicks(s), 0) << "a button clicks when the finger lifts";
    s.ask({{"cmd", "step"}});
    EXPECT_EQ(probe(s)["pointer"], "ended");
    EXPECT_EQ(clicks(s), 1);

    // Down, drag off the button and lift: only a release, no click.
    const char* drag[] = {
        R"({"cmd":"input","pointer":{"x":960,"y":540,"phase":"began"}})", R"({"cmd":"step"})",
        R"({"cmd":"input","pointer":{"x":100,"y":100,"phase":"moved"}})", R"({"cmd":"step"})",
        R"({"cmd":"input","pointer":{"x":100,"y":100,"phase":"ended"}})", R"({"cmd":"step"})",
    };
    // Each phase gets its own step, so the UI sees the finger go down on the button, leave it and
    // lift elsewhere. The count stays at the 1 from the tap.
    for (const char* line : drag) EXPECT_TRUE(hasFields(s.ask(Json::parse(line)), {{"ok", true}})) << line;
    EXPECT_EQ(clicks(s), 1);
}

TEST(SessionInput, ARefusedRequestChangesNothing) {
    FixtureSession s;
    const char* bad[][2] = {
        {R"({"cmd":"input","axes":{"Horizontal":1},"down":[5]})", "'down' must be a list of names"},
        {R"({"cmd":"input","axes":{"Horizontal":"fast"}})", "axis 'Horizontal' must be a number"},
        {R"({"cmd":"input","axes":[1]})", "'axes' must be a record"},
        {R"({"cmd":"input","axes":{"Horizontal":1},"pointer":{"x":1,"y":1,"phase":"moved"}})",
         "the pointer is not down"},
        {R"({"cmd":"input","pointer":{"x":1,"phase":"began"}})", "missing field 'y'"},
        {R"({"cmd":"input","pointer":{"x":1,"y":1,"phase":"wiggle"}})", "'phase' must be"},
        {R"({"cmd":"input","pointer":{"x":1,"y":1,"phase":"began","id":12}})", "'id' must be a whole number"},
    };
    for (const auto& [line, error] : bad) {
        Json answer = Json::parse(s.session->handle(line));
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_NE(answer.value("error", "").find(error), std::string::npos) << answer.dump();
    }
    // Input is read during a frame, so a step is needed to bring any leftover to light. Two of the
    // bad requests carry a valid Horizontal of 1 beside the faulty part, and that must not have
    // been applied either.
    s.ask({{"cmd", "step"}});
    EXPECT_TRUE(hasFields(probe(s), {{"horizontal", 0}, {"pointer", "none"}}));
    s.ask(Json::parse(R"({"cmd":"input","pointer":{"x":1,"y":1,"phase":"began"}})"));
    EXPECT_NE(
        s.ask(Json::parse(R"({"cmd":"input","pointer":{"x":1,"y":1,"phase":"began"}})")).value("error", ""),
        "")
        << "a pointer that is down cannot begin again";
}

TEST(SessionAim, TurnsTheEyeToTheTargetOnceThereIsAPlayer) {
    // Declared before the session because the callback holds it by reference: null means no player
    // yet, and setting it later gives the session a player without a new callback. The inner
    // lambda copies the pointer instead.
    engine::Object* eye = nullptr;
    simtest::FixtureSession s(1, [&eye](engine::World&) -> std::optional<sim::PlayerEye> {
        if (!eye) return std::nullopt;
        return sim::PlayerEye{eye, [e = eye](engine::Vec3 target) { e->lookAt(target); }};
    });
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "aim"}, {"path", "Racks/Slot[1]"}}),
                          {{"ok", false}, {"error", "no player in this scene"}}));

    eye = &s.session->world().create("Eye");
    eye->setPosition({0, 1.6f, 0});
    Json aimed = s.ask({{"cmd", "aim"}, {"path", "Racks/Slot[1]"}});
    ASSERT_TRUE(hasFields(aimed, {{"ok", true}, {"eye", "Eye"}, {"target", "Racks/Slot[1]"}}));
    // From the eye at (0, 1.6, 0) to the slot at (1, 1, 5) is (1, -0.6, 5), about 5.13 long. The
    // same offset gives the direction, the distance and the signs of pitch and yaw.
    engine::Vec3 want = (engine::Vec3{1, 1, 5} - engine::Vec3{0, 1.6f, 0}).normalized();
    engine::Vec3 got = eye->forward();
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
    EXPECT_NEAR(aimed["distance"].get<double>(), (engine::Vec3{1, -0.6f, 5}).length(), 1e-4);
    EXPECT_GT(aimed["pitch"].get<double>(), 0) << "a target below the eye is a look down";
    EXPECT_GT(aimed["yaw"].get<double>(), 0) << "a target right of forward is a turn right";
}

}  // namespace
