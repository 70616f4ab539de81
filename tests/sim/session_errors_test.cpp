/*
 * Sends a session requests it has to refuse and checks that each gets an answer with ok false and
 * a telling error text, while frame count, ledger, input, clock and saved state stay as they were.
 * Bad lines go to handle as raw text, since some are not JSON at all; the follow-up questions go
 * through ask as JSON values. One session serves a whole table of lines, so damage left by one
 * line can show in the checks after it.
 */
#include <gtest/gtest.h>

#include "tests/sim/session_test_util.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;

struct BadLine {
    const char* line;
    const char* error;  // part of the answer's error text
};

TEST(SessionErrors, EveryBadLineGetsAnErrorAnswerAndTheSessionGoesOn) {
    // Some values sit just past a rule. Racks has 3 slots, numbered from 0, so Slot[3] is one too
    // far; 3000000000 is whole but larger than a 32-bit int holds; 1e300 fits a double but not a
    // float.
    const BadLine cases[] = {
        {"not json", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"cmd":"time")", "not valid JSON"},
        {"[1,2]", "a request is a JSON object"},
        {"{}", "missing field 'cmd'"},
        {R"({"cmd":5})", "'cmd' must be a text"},
        {R"({"cmd":"fly"})", "unknown command 'fly'"},
        {R"({"cmd":"step","frames":-1})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":"3"})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":1.5})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":1,"seconds":1})", "not both"},
        {R"({"cmd":"step","seconds":-2})", "'seconds' must be 0 or more"},
        {R"({"cmd":"load","scene":"Moon"})", "no scene named 'Moon' (scenes: Empty, Fixture)"},
        {R"({"cmd":"load"})", "missing field 'scene'"},
        {R"({"cmd":"object"})", "missing field 'path'"},
        {R"({"cmd":"object","path":7})", "'path' must be a text"},
        {R"({"cmd":"object","path":"Canvas/HUD/Nope"})",
         "no object named 'Nope' under 'Canvas/HUD' (there: Cash, Level)"},
        {R"({"cmd":"object","path":"Shop"})", "no object named 'Shop' at the scene root"},
        {R"({"cmd":"object","path":"Racks/Slot[3]"})", "only 3 object(s) named 'Slot' under 'Racks'"},
        {R"({"cmd":"object","path":"Canvas//HUD"})", "empty name"},
        {R"({"cmd":"object","path":"/Canvas"})", "empty name"},
        {R"({"cmd":"find"})", "exactly one of"},
        {R"({"cmd":"find","tag":"Rack","name":"Slot"})", "exactly one of"},
        {R"({"cmd":"find","path":"Canvas/"})", "empty name"},
        {R"({"cmd":"text","path":"Canvas/HUD/Level"})", "'Canvas/HUD/Level' has no Text"},
        {R"({"cmd":"component","path":"Ledger","name":"Wallet"})",
         "has no component Wallet (it has: Ledger)"},
        {R"({"cmd":"component","path":"Ledger","name":"Ledger","index":1})", "has only 1 Ledger"},
        {R"({"cmd":"click","path":"Canvas/Buttons/Locked"})",
         "the button 'Canvas/Buttons/Locked' is not interactable"},
        {R"({"cmd":"click","path":"Canvas/Buttons/Hidden"})",
         "the button 'Canvas/Buttons/Hidden' is not active"},
        {R"({"cmd":"press","path":"Canvas/Buttons/Locked"})", "not interactable"},
        {R"({"cmd":"click","path":"Canvas/HUD"})", "has no Button"},
        {R"({"cmd":"slider","path":"Canvas/Volume","value":"loud"})", "'value' must be a number"},
        {R"({"cmd":"type","path":"Canvas/Name"})", "missing field 'text'"},
        {R"({"cmd":"state","op":"set","key":"k","type":"int","value":1.5})",
         "'value' must be a whole number"},
        {R"({"cmd":"state","op":"set","key":"k","type":"int","value":3000000000})",
         "'value' must be a whole number"},
        {R"({"cmd":"state","op":"set","key":"k","type":"float","value":1e300})", "out of a float's range"},
        {R"({"cmd":"state","op":"set","key":"k","type":"string","value":1})", "'value' must be a text"},
        {R"({"cmd":"state","op":"set","key":"k","type":"bool","value":true})",
         "'type' must be int, float or string"},
        {R"({"cmd":"state","op":"get"})", "missing field 'key'"},
        {R"({"cmd":"state","op":"fly"})", "unknown state op 'fly'"},
        {R"({"cmd":"focus","value":"no"})", "'value' must be true or false"},
        {R"({"cmd":"aim","path":"Racks"})", "no player in this scene"},
        {R"({"cmd":"aim","path":"Nowhere"})", "no object named 'Nowhere'"},
    };
    simtest::FixtureSession s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Json answer = Json::parse(s.session->handle(c.line));
        // ASSERT ends the test if a line was accepted, because reading the missing error text
        // below would throw.
        ASSERT_EQ(answer["ok"], false) << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
        // Asked after every bad line, this shows that the session still answers and that no
        // refused step ran even one frame.
        EXPECT_TRUE(simtest::hasFields(s.ask({{"cmd", "time"}}), {{"ok", true}, {"frame", 0}}));
    }
    EXPECT_FALSE(s.session->finished());
    // Refused clicks ran nothing, and no bad state request wrote anything.
    EXPECT_EQ(s.ask({{"cmd", "component"}, {"path", "Ledger"}, {"name", "Ledger"}})["fields"]["clicks"], 0);
    EXPECT_EQ(s.ask({{"cmd", "state"}, {"op", "keys"}})["keys"], Json::array());
}

TEST(SessionErrors, HostileLinesAnswerAnErrorAndChangeNothing) {
    // Wraps the text in depth pairs of brackets: depth 3 around 1 gives [[[1]]].
    auto nested = [](size_t depth, const std::string& inside) {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    // The line is an owned string because several are built at run time. error only points to its
    // text, so deepest has to outlive the table.
    struct Hostile {
        std::string line;
        const char* error;
    };
    const std::string deepest = "deeper than 32 levels";
    // Many cases sit at the edge of a range. The id of 257 characters is one over the limit,
    // 18446744073709551615 is the largest unsigned 64-bit number, and 1e39 is just above the float
    // maximum of about 3.4e38. 1e400 does not even fit a double, so it fails as JSON, while
    // 1.7e308 does fit and is refused as a step length.
    const Hostile cases[] = {
        {R"({"cmd":"time","id":)" + nested(50'000, "1") + "}", deepest.c_str()},
        {R"({"cmd":"input","axes":{"Horizontal":)" + nested(40, "1") + "}}", deepest.c_str()},
        {R"({"cmd":"time","id":"[[[)" + std::string(3, '"') + "}", "not valid JSON"},
        {R"({"cmd":"time","id":{"a":1}})", "'id' must be a number or a text of at most 256 characters"},
        {R"({"cmd":"time","id":[1]})", "'id' must be a number or a text"},
        {R"({"cmd":"time","id":")" + std::string(257, 'x') + R"("})", "'id' must be a number or a text"},
        {R"({"cmd":"step","seconds":1e19})", "'seconds' is too long for one step"},
        {R"({"cmd":"step","seconds":1.7e308})", "'seconds' is too long for one step"},
        {R"({"cmd":"step","frames":1e19})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":18446744073709551615})", "'frames' must be a whole number"},
        {R"({"cmd":"step","seconds":1e400})", "not valid JSON"},
        {R"({"cmd":"input","axes":{"Mouse X":1e308}})", "axis 'Mouse X' must be a number from -1e6 to 1e6"},
        {R"({"cmd":"input","axes":{"Mouse Y":-1.5e6}})", "axis 'Mouse Y' must be a number from -1e6 to 1e6"},
        {R"({"cmd":"input","pointer":{"x":1e308,"y":0,"phase":"hover"}})",
         "'x' must be a number from -1e+06 to 1e+06"},
        {R"({"cmd":"slider","path":"Canvas/Volume","value":1e308})", "'value' must be a number from"},
        {R"({"cmd":"state","op":"set","key":"k","type":"float","value":1e39})", "out of a float's range"},
        {R"({"cmd":"state","op":"set","key":"k","type":"int","value":-1e300})",
         "'value' must be a whole number"},
        {R"({"cmd":"clock","advance":1e300})", "'advance' must be a number of seconds"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":[1e308,"x"]})",
         "argument 1 must be a finite number"},
        {R"({"cmd":"find","path":"Nope//b"})", "empty name"},
        {R"({"cmd":"find","path":"Racks//Slot"})", "empty name"},
        {R"({"cmd":"find","path":"Nope/"})", "empty name"},
    };
    simtest::FixtureSession s;
    // Taken before the bad lines and compared whole afterwards, so a Deposit that ran despite its
    // refused arguments would show in any field it changed.
    Json ledger = s.ask({{"cmd", "component"}, {"path", "Ledger"}, {"name", "Ledger"}});
    for (const auto& c : cases) {
        // The longest line has over 100,000 characters, so the trace shows only its start.
        SCOPED_TRACE(c.line.substr(0, 120));
        Json answer = Json::parse(s.session->handle(c.line));
        ASSERT_EQ(answer["ok"], false) << answer.dump();
        // A refused id is not echoed, and lines that sent none get none.
        EXPECT_FALSE(answer.contains("id"));
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
    }
    EXPECT_TRUE(simtest::hasFields(s.ask({{"cmd", "time"}}), {{"ok", true}, {"frame", 0}}));
    EXPECT_EQ(s.ask({{"cmd", "component"}, {"path", "Ledger"}, {"name", "Ledger"}}), ledger);
    EXPECT_EQ(s.ask({{"cmd", "state"}, {"op", "keys"}})["keys"], Json::array());
    // An input request without fields changes nothing and answers the axes in force, so an empty
    // record shows that no refused axis value stuck.
    EXPECT_EQ(s.ask({{"cmd", "input"}})["axes"], Json::object());
    // The refused advance must not have switched the clock to a fixed time.
    EXPECT_EQ(s.ask({{"cmd", "clock"}})["fixed"], false);
    // At the limits, ids and nesting are taken.
    std::string id(256, 'x');
    EXPECT_EQ(s.ask({{"cmd", "time"}, {"id", id}})["id"], id);
    // The request object is one level and the 31 arrays make 32, the deepest allowed. A large
    // negative number is a valid id, and an unknown field such as note does not get the request
    // refused.
    EXPECT_EQ(
        Json::parse(s.session->handle(R"({"cmd":"time","id":-1.5e300,"note":)" + nested(31, "") + "}"))["ok"],
        true);
}

TEST(SessionErrors, AnErrorAnswerKeepsTheRequestId) {
    simtest::FixtureSession s;
    // The id is read even though the command is unknown, so a caller can match the error to its
    // request.
    EXPECT_TRUE(simtest::hasFields(s.ask({{"cmd", "fly"}, {"id", 41}}), {{"ok", false}, {"id", 41}}));
}

TEST(SessionErrors, QuitEndsTheSession) {
    simtest::FixtureSession s;
    EXPECT_TRUE(simtest::hasFields(s.ask({{"cmd", "quit"}}), {{"ok", true}}));
    // quit is answered like any other request, and the session then reports itself finished, which
    // the bad lines above must not bring about.
    EXPECT_TRUE(s.session->finished());
}

}  // namespace
