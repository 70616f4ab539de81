// The tool commands: bound operations (methods, call), the fixed clock and the state hash.
#include <gtest/gtest.h>

#include "tests/sim/session_test_util.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;
using simtest::FixtureSession;
using simtest::hasFields;

// Asks for the component's inspected fields through the protocol, so each call gives a fresh
// snapshot that can be compared whole or field by field.
Json ledger(FixtureSession& s) {
    return s.ask({{"cmd", "component"}, {"path", "Ledger"}, {"name", "Ledger"}})["fields"];
}

TEST(SessionCall, MethodsListsTheBoundOperationsWithTheirTypes) {
    FixtureSession s;
    Json answer = s.ask({{"cmd", "methods"}, {"path", "Ledger"}, {"component", "Ledger"}});
    EXPECT_TRUE(hasFields(answer, {{"ok", true}, {"path", "Ledger"}, {"component", "Ledger"}}));
    // The whole list is compared, so order counts too: it is the order given to ENGINE_METHODS.
    // Open and Aim return void and therefore have no "returns" entry.
    EXPECT_EQ(answer["methods"], Json::parse(R"([{"name":"Open","params":[]},
        {"name":"Deposit","params":["number","text"],"returns":"number"},
        {"name":"Aim","params":["object"]}])"));
    EXPECT_EQ(s.ask({{"cmd", "methods"}, {"path", "Canvas/HUD/Cash"}, {"component", "Text"}})["methods"],
              Json::array())
        << "a component without bound operations has none";
}

TEST(SessionCall, CallRunsTheOperationWithItsArgumentsAndAnswersItsResult) {
    FixtureSession s;
    // Comparing the whole answer shows that an operation returning void adds no "result" field.
    EXPECT_EQ(s.ask({{"cmd", "call"}, {"path", "Ledger"}, {"component", "Ledger"}, {"method", "Open"}}),
              Json::parse(R"({"ok":true})"));
    // The balance starts at 1500, so paying in 25.5 gives 1525.5. Both numbers are exact in a
    // float, which lets the checks compare for equality. The id comes back unchanged beside the
    // result.
    Json paid = s.ask({{"cmd", "call"},
                       {"path", "Ledger"},
                       {"component", "Ledger"},
                       {"method", "Deposit"},
                       {"args", {25.5, "till"}},
                       {"id", "d1"}});
    EXPECT_EQ(paid, Json::parse(R"({"ok":true,"result":1525.5,"id":"d1"})"));
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "call"},
                                 {"path", "Ledger"},
                                 {"component", "Ledger"},
                                 {"method", "Aim"},
                                 {"args", {"Racks/Slot[2]"}}}),
                          {{"ok", true}}));
    // No step has run since the calls, so Ledger::update has added no random amount and the
    // balance is still exactly what Deposit left.
    Json fields = ledger(s);
    EXPECT_EQ(fields["clicks"], 1);
    EXPECT_EQ(fields["cashMoney"], 1525.5);
    EXPECT_EQ(fields["sales"].back(), Json::parse(R"({"product":"till","price":25.5})"));
    EXPECT_EQ(fields["target"], "Racks/Slot[2]") << "an object path arrives as the object, inactive or not";
    // A null argument reaches Aim as a null pointer, which empties the handle, and the empty
    // handle then reads back as null.
    s.ask({{"cmd", "call"},
           {"path", "Ledger"},
           {"component", "Ledger"},
           {"method", "Aim"},
           {"args", {nullptr}}});
    EXPECT_EQ(ledger(s)["target"], nullptr);
}

TEST(SessionCall, EveryBadCallAnswersAnErrorAndRunsNothing) {
    // The error is only a part of the expected message, so the wording around it may change
    // without breaking the case.
    struct Case {
        const char* line;
        const char* error;
    };
    // The cases go from missing fields through unknown names to wrong argument counts and types.
    // The component index counts from 0, so index 1 asks for a second Ledger, while arguments in
    // the messages count from 1. The amount 1e308 is finite as a double but far above the largest
    // float, about 3.4e38, so it is refused for a float parameter.
    const Case cases[] = {
        {R"({"cmd":"call","path":"Ledger","component":"Ledger"})", "missing field 'method'"},
        {R"({"cmd":"call","path":"Ledger","method":"Open"})", "missing field 'component'"},
        {R"({"cmd":"call","path":"Nope","component":"Ledger","method":"Open"})", "no object named 'Nope'"},
        {R"({"cmd":"call","path":"Ledger","component":"Wallet","method":"Open"})",
         "'Ledger' has no component Wallet (it has: Ledger)"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","index":1,"method":"Open"})",
         "has only 1 Ledger"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Close"})",
         "no bound operation 'Close' on Ledger (it has: Open, Deposit, Aim)"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Open","args":[1]})",
         "Ledger.Open takes 0 argument(s), not 1"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":[5]})",
         "Ledger.Deposit takes 2 argument(s), not 1"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":5})",
         "'args' must be a list"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":["5","till"]})",
         "Ledger.Deposit: argument 1 must be a number (number)"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":[5,true]})",
         "argument 2 must be a text"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Deposit","args":[1e308,"till"]})",
         "argument 1 must be a finite number"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Aim","args":["Racks/Slot[9]"]})",
         "argument 1: 'Slot[9]': only 3 object(s) named 'Slot' under 'Racks'"},
        {R"({"cmd":"call","path":"Ledger","component":"Ledger","method":"Aim","args":[3]})",
         "argument 1 must be an object path or null"},
        {R"({"cmd":"methods","path":"Ledger","component":"Wallet"})", "has no component Wallet"},
    };
    FixtureSession s;
    // Taken before the first case and compared after the last. An Open that ran would show in
    // clicks, a Deposit in cashMoney and sales, and an Aim in target.
    Json before = ledger(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Json answer = Json::parse(s.session->handle(c.line));
        // This has to be an ASSERT: a successful answer may hold no error text, and the next line
        // reads it as a string.
        ASSERT_EQ(answer["ok"], false) << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(ledger(s), before);
}

TEST(SessionClock, AFixedClockRunsWithTheGamesUnscaledTime) {
    // Seed and eye finder repeat the defaults, because the clock is the third parameter and cannot
    // be given alone.
    FixtureSession s(1, sim::findPlayerEye, engine::DateTime{2026, 12, 24, 8, 0, 0});
    EXPECT_EQ(s.ask({{"cmd", "clock"}}),
              Json::parse(R"({"ok":true,"clock":"12/24/2026 8:00:00 AM","fixed":true})"));
    // Stepping 25 seconds moves the clock from 8:00:00 to 8:00:25, and advancing by 3600 then adds
    // an hour without a step.
    s.ask({{"cmd", "step"}, {"seconds", 25}});
    EXPECT_EQ(s.ask({{"cmd", "clock"}})["clock"], "12/24/2026 8:00:25 AM");
    EXPECT_EQ(s.ask({{"cmd", "clock"}, {"advance", 3600}})["clock"], "12/24/2026 9:00:25 AM");
    // When a request holds both fields, set applies before advance: 11:59:59 PM plus one second
    // passes midnight into the next day, written as 12:00:00 AM.
    EXPECT_EQ(s.ask({{"cmd", "clock"}, {"set", "1/1/2027 11:59:59 PM"}, {"advance", 1}})["clock"],
              "1/2/2027 12:00:00 AM");

    // The refused requests are a date in another format, a date that is a number, an advance too
    // large for the clock and an advance given as text.
    for (const char* line : {R"({"cmd":"clock","set":"2026-12-24 08:00"})", R"({"cmd":"clock","set":5})",
                             R"({"cmd":"clock","advance":1e300})", R"({"cmd":"clock","advance":"1"})"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Json::parse(s.session->handle(line))["ok"], false);
    }
    EXPECT_EQ(s.ask({{"cmd", "clock"}})["clock"], "1/2/2027 12:00:00 AM")
        << "a refused request changes nothing";
}

// Without a clock in the constructor the session reports fixed as false. Only the flag is checked
// at first, since the real time differs on each run.
TEST(SessionClock, TheRealClockBecomesFixedWhenSetOrAdvanced) {
    FixtureSession s;
    EXPECT_EQ(s.ask({{"cmd", "clock"}})["fixed"], false);
    EXPECT_TRUE(hasFields(s.ask({{"cmd", "clock"}, {"set", "3/1/2026 7:30:00 PM"}}),
                          {{"clock", "3/1/2026 7:30:00 PM"}, {"fixed", true}}));
}

TEST(SessionHash, TheHashFollowsTheSavedStateAndTheScene) {
    // Both sessions use the default seed but have separate temporary folders, so equal hashes also
    // show that the folder's path does not count.
    FixtureSession a, b;
    auto hash = [](FixtureSession& s) { return s.ask({{"cmd", "hash"}}); };
    Json first = hash(a);
    EXPECT_TRUE(hasFields(first, {{"ok", true}}));
    EXPECT_EQ(first["hash"].get<std::string>().size(), 16u);
    EXPECT_EQ(first, hash(b)) << "two new sessions";
    // Despite its name this is taken before the move. It is the baseline for the checks on a, and
    // its scene and state parts are compared separately.
    Json moved = hash(a);
    a.session->world().find("Racks")->setLocalPosition({0, 0, 0.0004f});
    EXPECT_EQ(hash(a)["scene"], moved["scene"]) << "positions count to the millimetre";
    // A shift of 0.0004 is less than half a millimetre and leaves the hash alone, while 0.002 is
    // two millimetres and must change it.
    a.session->world().find("Racks")->setLocalPosition({0, 0, 0.002f});
    EXPECT_NE(hash(a)["scene"], moved["scene"]);
    // Moving an object touches only the scene part; the saved value set next has to show in the
    // state part.
    EXPECT_EQ(hash(a)["state"], moved["state"]);
    a.ask({{"cmd", "state"}, {"op", "set"}, {"key", "Level"}, {"type", "int"}, {"value", 2}});
    EXPECT_NE(hash(a)["state"], moved["state"]);
    // Session b has only been hashed so far, so it still matches first and the flag is the one
    // difference.
    b.session->world().find("Racks")->setActive(false);
    EXPECT_NE(hash(b)["scene"], first["scene"]) << "active flags count";
}

}  // namespace
