/*
 * Runs one fetch in a fresh world for each of four cases (good file, wrong type, no file, broken
 * JSON) and checks the single response and the values readable afterwards.
 */
#include "engine/ads/remote_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ads_service.h"
#include "engine/testing/test_world.h"

namespace engine::ads {
namespace {

TEST(FileRemoteConfig, AFetchReadsTheFileAMomentLaterAndKeepsOnlyBooleans) {
    struct Case {
        const char* file;  // null: no file
        bool ok;
        bool value;  // getBool("adsOnOff", false) afterwards
    };
    // A value of the wrong type does not fail the fetch: with "yes" the response is ok, but
    // getBool gives the default.
    for (Case c :
         {Case{R"({"adsOnOff": true, "count": 3})", true, true}, Case{R"({"adsOnOff": "yes"})", true, false},
          Case{nullptr, false, false}, Case{"[1, 2", false, false}}) {
        testing::World w;
        if (c.file) std::ofstream(w.dataDir() / Ads::kRemoteConfigFile) << c.file;
        auto& config = w->service<Ads>().remoteConfig();
        std::vector<FetchResponse> responses;
        config.fetchCompleted.subscribe([&](const FetchResponse& r) { responses.push_back(r); });
        config.fetch();
        w.step();
        EXPECT_TRUE(responses.empty()) << "a fetch is not instant";
        w.run(1);
        ASSERT_EQ(responses.size(), 1u) << (c.file ? c.file : "no file");
        EXPECT_EQ(responses[0].ok, c.ok) << responses[0].status;
        EXPECT_EQ(config.getBool("adsOnOff", false), c.value);
        // The default here is true, so a lookup that simply returned false for unknown keys would
        // be caught.
        EXPECT_TRUE(config.getBool("missing", true));
    }
}

}  // namespace
}  // namespace engine::ads
