/*
 * These tests put read requests to a session on the fixture scene and check the JSON that comes
 * back. A table of request and answer pairs covers the single commands, and a second test looks at
 * the raw text of an answer. The last test leaves the session out and checks how numbers turn into
 * JSON. No test here steps the session, so expected values are those the scene is built with.
 */
#include <gtest/gtest.h>

#include "tests/sim/session_test_util.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;
using simtest::FixtureSession;
using simtest::hasFields;

struct ReadCase {
    const char* request;
    const char* expected;  // fields the answer must hold
};

TEST(SessionReads, AnswersWhatThePlayerAndTheInspectorSee) {
    // Indexes count from 0 and appear where siblings share a name: "Racks/Slot[1]" is the second
    // slot, at x = 1. Finding "Racks/Slot" without an index gives Slot[0], and a path that matches
    // nothing gives an empty list with ok true. The item under Slot[2] is inactive although its
    // own flag is set, because its parent is off.
    const ReadCase cases[] = {
        {R"({"cmd":"time"})", R"({"ok":true,"time":0,"frame":0,"scene":"Fixture","dt":0.016666668})"},
        {R"({"cmd":"text","path":"Canvas/HUD/Cash"})", R"({"ok":true,"text":"$1500","color":[0.5,1,0,1]})"},
        {R"({"cmd":"image","path":"Canvas/HUD/Level"})",
         R"({"ok":true,"fill":0.25,"filled":true,"color":[1,1,1,1],"picture":"LevelBar"})"},
        {R"({"cmd":"button","path":"Canvas/Buttons/Open"})",
         R"({"ok":true,"active":true,"interactable":true})"},
        {R"({"cmd":"button","path":"Canvas/Buttons/Locked"})",
         R"({"ok":true,"active":true,"interactable":false})"},
        {R"({"cmd":"button","path":"Canvas/Buttons/Hidden"})",
         R"({"ok":true,"active":false,"interactable":true})"},
        {R"({"cmd":"slider","path":"Canvas/Volume"})", R"({"ok":true,"value":0,"min":0,"max":10})"},
        {R"({"cmd":"object","path":"Racks/Slot[1]"})",
         R"({"ok":true,"path":"Racks/Slot[1]","name":"Slot","active":true,"activeSelf":true,"tag":"Rack",
             "layer":0,"position":[1,1,5],"euler":[0,0,0],"children":["Item"]})"},
        {R"({"cmd":"object","path":"Racks/Slot[2]/Item"})",
         R"({"ok":true,"active":false,"activeSelf":true})"},
        {R"({"cmd":"object","path":"Ledger"})", R"({"ok":true,"tag":"Manager","components":["Ledger"]})"},
        {R"({"cmd":"component","path":"Ledger","name":"Ledger"})",
         R"({"ok":true,"enabled":true,"fields":{"cashMoney":1500,"LevelNo":1,"open":false,"shopName":"Pets",
             "prices":[8,15],"sales":[{"product":"Goldfish","price":8.5}],"Cash":"Canvas/HUD/Cash",
             "target":"Racks/Slot[1]","spot":[1,2,3],"clicks":0}})"},
        {R"({"cmd":"component","path":"Canvas/HUD/Cash","name":"Text"})",
         R"({"ok":true,"fields":{"text":"$1500","color":[0.5,1,0,1],"fontSize":36}})"},
        {R"({"cmd":"find","tag":"Rack"})",
         R"({"ok":true,"paths":["Racks/Slot[0]","Racks/Slot[1]","Racks/Slot[2]"]})"},
        {R"({"cmd":"find","name":"Item"})",
         R"({"ok":true,"paths":["Racks/Slot[0]/Item","Racks/Slot[1]/Item","Racks/Slot[2]/Item"]})"},
        {R"({"cmd":"find","component":"Button"})",
         R"({"ok":true,"paths":["Canvas/Buttons/Open","Canvas/Buttons/Locked","Canvas/Buttons/Hidden",
             "Canvas/Buttons/Hold","Canvas/Buttons/Quit","Canvas/Centre"]})"},
        {R"({"cmd":"find","component":"Ledger"})", R"({"ok":true,"paths":["Ledger"]})"},
        {R"({"cmd":"find","path":"Racks/Slot"})", R"({"ok":true,"paths":["Racks/Slot[0]"]})"},
        {R"({"cmd":"find","path":"Racks/Shelf"})", R"({"ok":true,"paths":[]})"},
        {R"({"cmd":"state","op":"get","key":"Cash"})",
         R"({"ok":true,"exists":false,"type":null,"value":null})"},
        {R"({"cmd":"time","id":"t1"})", R"({"ok":true,"id":"t1"})"},
    };
    // One session serves every case, so a request that changed something would disturb the cases
    // after it.
    FixtureSession s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_TRUE(hasFields(s.ask(Json::parse(c.request)), Json::parse(c.expected)));
    }
}

TEST(SessionReads, AnswersLinesAsOneLineOfJsonEach) {
    FixtureSession s;
    std::string answer = s.session->handle(R"({"cmd":"text","path":"Canvas/HUD/Cash"})");
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    // With position 0, rfind can match only at the start, so this checks that ok is written first,
    // which a comparison of parsed fields would not show.
    EXPECT_EQ(answer.rfind(R"({"ok":true,)", 0), 0u) << answer;
    // A game text that is not valid UTF-8 is replaced, not thrown.
    s.session->world().find("Canvas/HUD/Cash")->get<engine::Text>()->text = "\xff$5";
    // EF BF BD is the UTF-8 form of U+FFFD, which stands in for the single byte FF; the rest of
    // the text stays.
    EXPECT_TRUE(hasFields(Json::parse(s.session->handle(R"({"cmd":"text","path":"Canvas/HUD/Cash"})")),
                          {{"ok", true}, {"text", "\xEF\xBF\xBD$5"}}));
}

TEST(SessionNumbers, ReadBackAsTheGameHoldsThem) {
    EXPECT_EQ(sim::jsonNumber(3.0).dump(), "3");
    // Widened to double, 0.1f is 0.10000000149011612, so a float has to be shortened as a float to
    // print as 0.1.
    EXPECT_EQ(sim::jsonNumber(0.1f).dump(), "0.1");
    EXPECT_EQ(sim::jsonNumber(-12.5).dump(), "-12.5");
    EXPECT_EQ(sim::jsonNumber(0.1).dump(), "0.1");
    EXPECT_EQ(sim::jsonNumber(1e300).dump(), "1e+300");
    // JSON has no way to write NaN, so it becomes null.
    EXPECT_TRUE(sim::jsonNumber(std::numeric_limits<double>::quiet_NaN()).is_null());
}

}  // namespace
