/*
 * Plays command scripts through freshly built sessions twice and requires both runs to agree, so a
 * result that hangs on anything but the seed, the clock and the commands shows up as a difference.
 * Two of the tests record each answer plus a dump of the scene and the saved values, then compare
 * the records entry by entry. The third compares four results read after a stretch out of focus.
 * Runs are mostly held against each other and not against a stored result, so the comparison
 * accepts changed game behaviour as long as it repeats.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/json_inspector.h"
#include "sim/object_path.h"
#include "sim/temp_dir.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;

// Every answer of the script, then every object's inspected fields and every saved value.
std::vector<Json> play(sim::Session& session, const std::vector<const char*>& script) {
    // Holds one entry per script line, in order, then the scene, then the saved values: nine
    // commands give 11 entries. The seed test relies on those two coming last.
    std::vector<Json> out;
    for (const char* line : script) out.push_back(Json::parse(session.handle(line)));
    Json scene = Json::object();
    session.world().forEachObject([&](engine::Object& o) {
        Json& entry = scene[sim::pathOf(o)];
        // Keyed by type name, so if one object carries two components of the same type, the later
        // one replaces the earlier in the dump.
        for (auto& c : o.components()) entry[std::string(c->typeName())] = sim::JsonInspector::fieldsOf(*c);
    });
    out.push_back(scene);
    Json state = Json::object();
    Json keys = session.answer({{"cmd", "state"}, {"op", "keys"}})["keys"];
    for (const Json& key : keys)
        state[key.get<std::string>()] = session.answer({{"cmd", "state"}, {"op", "get"}, {"key", key}});
    out.push_back(state);
    return out;
}

std::vector<Json> playFixture(uint64_t seed) {
    simtest::FixtureSession s(seed);
    return play(*s.session,
                {
                    R"({"cmd":"step","frames":30})",
                    R"({"cmd":"click","path":"Canvas/Buttons/Open"})",
                    R"({"cmd":"input","axes":{"Horizontal":1},"pointer":{"x":960,"y":540,"phase":"tap"}})",
                    R"({"cmd":"step","seconds":2})",
                    R"({"cmd":"type","path":"Canvas/Name","text":"Bo"})",
                    R"({"cmd":"load","scene":"Fixture"})",
                    R"({"cmd":"step","frames":100})",
                    R"({"cmd":"text","path":"Canvas/HUD/Cash"})",
                    R"({"cmd":"component","path":"Ledger","name":"Ledger"})",
                });
}

// A difference prints as the patch between the two, not as two whole scenes.
void expectSame(const std::vector<Json>& a, const std::vector<Json>& b) {
    // A size mismatch returns from this function here, which keeps b[i] below within range.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i] == b[i]) << "answer " << i
                                  << " differs: " << Json::diff(a[i], b[i]).dump().substr(0, 2000);
}

TEST(SessionDeterminism, TheSameSeedGivesTheSameAnswersAndTheSameState) {
    std::vector<Json> first = playFixture(7);
    expectSame(first, playFixture(7));
    // Leaves out the last two entries, the scene and the saved values, which are not command
    // answers: with 11 entries it checks 0 to 8. Adding to i avoids the unsigned wrap that
    // subtracting from a small size would risk.
    for (size_t i = 0; i + 2 < first.size(); ++i) EXPECT_EQ(first[i]["ok"], true) << first[i].dump();
    // back() is the saved values, so seeds 7 and 8 must lead to different saves. Without this
    // check, a session that ignored its seed would still pass the comparison above.
    EXPECT_NE(playFixture(8).back(), first.back()) << "the seed reaches the game's random numbers";
}

TEST(SessionDeterminism, TheShopPlaysTheSameTwice) {
    // Both runs use the same data folder path: the game keeps file paths in its fields.
    sim::TempDir dir("petshop-sim-test");
    auto playShop = [&dir] {
        // Without this the second run would start from the saves of the first. The session is
        // local to the lambda, so it is destroyed before the next call clears the folder.
        std::filesystem::remove_all(dir.path() / "data");
        sim::SessionOptions options;
        options.dataDir = dir.path() / "data";
        options.seed = 5;
        sim::Session session(std::move(options));
        return play(session, {R"({"cmd":"step","seconds":20})", R"({"cmd":"load","scene":"PetShop"})",
                              R"({"cmd":"step","seconds":5})"});
    };
    expectSame(playShop(), playShop());
}

TEST(SessionDeterminism, TimeAwayOnAFixedClockCreditsTheSameTwice) {
    // The player finishes the tutorial, orders three times, leaves the game for 25 s of game time and
    // comes back, then reloads the shop. The clock reads 25 s away on every run, whatever the real time.
    auto playAway = [] {
        sim::TempDir dir("petshop-sim-test");
        sim::SessionOptions options;
        options.dataDir = dir.path();
        options.clock = engine::DateTime{2026, 12, 24, 8, 0, 0};
        sim::Session session(std::move(options));
        auto order = [](const char* product, int quantity) {
            return Json{{"cmd", "call"},
                        {"path", "PurchaseManager"},
                        {"component", "PurchaseManager"},
                        {"method", "AddOrder"},
                        {"args", {product, quantity}}}
                .dump();
        };
        std::vector<std::string> script = {
            R"({"cmd":"step","seconds":2})",
            R"({"cmd":"call","path":"LogoNameHandler","component":"LogoNameHandler","method":"tutorialFinish"})",
            R"({"cmd":"step","seconds":3})",
            order("Puppy", 1),
            order("Kitten", 2),
            order("Puppy", 1),
            R"({"cmd":"focus","value":false})",
            R"({"cmd":"step","seconds":25})",
            R"({"cmd":"focus","value":true})",
            R"({"cmd":"load","scene":"PetShop"})",
            R"({"cmd":"step","seconds":3})",
        };
        // The lambda returns a value, which rules out ASSERT here: a failed command is reported
        // and the rest of the script still runs.
        for (const auto& line : script) {
            Json answer = Json::parse(session.handle(line));
            EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        }
        Json manager =
            session.answer({{"cmd", "component"}, {"path", "PurchaseManager"}, {"name", "PurchaseManager"}});
        return Json{
            {"elapsed", manager["fields"]["elapsedSeconds"]},
            {"orders", manager["fields"]["OD"]},
            {"boxes", session.answer({{"cmd", "state"}, {"op", "get"}, {"key", "TotalCBoxes"}})["value"]},
            {"hash", session.answer({{"cmd", "hash"}})["hash"]}};
    };
    Json first = playAway();
    EXPECT_EQ(first["elapsed"], 25);
    // The first two orders ask for 1 + 2 = 3, which is the lower bound here; the third would bring
    // the total asked for to 4.
    EXPECT_GE(first["boxes"].get<int>(), 3) << "two orders credited for 25 s away: " << first.dump();
    EXPECT_EQ(playAway(), first);
}

}  // namespace
