#include <gtest/gtest.h>

#include "engine/state/store.h"
#include "sim/json_inspector.h"
#include "sim/object_path.h"
#include "tests/sim/sim_fixture.h"

namespace {

using sim::Json;

// A scripted stretch of play; returns every answer followed by a digest of the scene and the state.
std::vector<Json> play(uint64_t seed) {
    simtest::FixtureSession s(seed);
    const char* script[] = {
        R"({"cmd":"step","frames":30})",
        R"({"cmd":"click","path":"Canvas/Buttons/Open"})",
        R"({"cmd":"step","seconds":2})",
        R"({"cmd":"type","path":"Canvas/Name","text":"Bo"})",
        R"({"cmd":"load","scene":"Fixture"})",
        R"({"cmd":"step","frames":100})",
        R"({"cmd":"text","path":"Canvas/HUD/Cash"})",
        R"({"cmd":"state","op":"get","key":"Cash"})",
        R"({"cmd":"component","path":"Ledger","name":"Ledger"})",
    };
    std::vector<Json> out;
    for (const char* line : script) out.push_back(Json::parse(s.session->handle(line)));
    Json scene = Json::object();
    s.session->world().forEachObject([&](engine::Object& o) {
        Json& entry = scene[sim::pathOf(o)];
        for (auto& c : o.components()) entry[std::string(c->typeName())] = sim::JsonInspector::fieldsOf(*c);
    });
    out.push_back(scene);
    auto& store = s.session->world().service<engine::Store>();
    Json state = Json::object();
    for (const auto& key : store.keys()) state[key] = store.getFloat(key);
    out.push_back(state);
    return out;
}

TEST(SessionDeterminism, TheSameSeedGivesTheSameAnswersAndTheSameState) {
    std::vector<Json> first = play(7), second = play(7);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "answer " << i;
    for (const Json& answer : first) {
        if (answer.contains("ok")) {
            EXPECT_EQ(answer["ok"], true) << answer.dump();
        }
    }
    EXPECT_NE(play(8).back(), first.back()) << "the seed reaches the game's random numbers";
}

}  // namespace
