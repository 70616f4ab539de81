// The built client under a virtual X server, played with xdotool as a person would: the mouse turns
// the view down to a box on the floor, E picks it up and, with the box in hand, E throws it. Skipped
// when xvfb-run or xdotool is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"
#include "tests/app/client_run.h"

namespace {

using namespace client_testing;
namespace keys = game::keys;

// A puppy's crate on the floor 1.4 m in front of the player's start (at z 1.5, eye 1.6 m up, looking
// along +z): 45 degrees down from the eye. The first box template is the catalog's first product.
constexpr float kBoxZ = 2.9f;
constexpr int kPuppyTemplate = 0;

void seedFinishedShopWithABox(const fs::path& dataDir) {
    engine::WorldConfig config;
    config.dataDir = dataDir;
    engine::World world(config);
    auto& store = world.service<engine::Store>();
    store.setInt(keys::tuts, 1);  // a finished tutorial: the saved state is kept, no set-up shows
    store.setInt(keys::TotalCBoxes, 1);
    store.setInt(keys::join(1, keys::Bavailable), 1);
    store.setString(keys::join(1, keys::BBoxType), "Cloth");
    store.setInt(keys::join(1, keys::BItemType), kPuppyTemplate);
    store.setFloat(keys::join(1, keys::BPosX), 0);
    store.setFloat(keys::join(1, keys::BPosY), 0);
    store.setFloat(keys::join(1, keys::BPosZ), kBoxZ);
    store.flush();
}

float savedBoxZ(const fs::path& dataDir) {
    engine::WorldConfig config;
    config.dataDir = dataDir;
    engine::World world(config);
    return world.service<engine::Store>().getFloat(keys::join(1, keys::BPosZ));
}

TEST(ClientKeys, EPicksUpTheBoxTheViewLooksAtAndThrowsItOnceHeld) {
    if (!haveCommand("xvfb-run") || !haveCommand("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup installs them)";
    TempDir dir;
    fs::path data = dir.path() / "data";
    seedFinishedShopWithABox(data);

    // The game locks the pointer from its first frame, so mouse motion turns the view: 300 pixels at
    // the default look speed are 45 degrees. A loaded machine builds the scene slowly, so the script
    // waits for the shop's first log line (its queue file is missing) before it moves the mouse. The
    // client ends itself after 20 s of real time.
    fs::path log = dir.path() / "run.log";
    std::string client =
        clientCommand("--scene PetShop --windowed 1280x720 --data-dir " + quoted(data.string()) +
                      " --screenshot " + quoted((dir.path() / "end.png").string()) + " --after 20");
    std::string script = client +
                         " & pid=$!; xdotool search --sync --name 'Pet Shop' >/dev/null;"
                         " for i in $(seq 100); do grep -q orders.json " +
                         quoted(log.string()) +
                         " && break; sleep 0.1; done; sleep 3;"
                         " xdotool mousemove_relative -- 0 300; sleep 2; xdotool key e; sleep 3;"
                         " xdotool key e; wait $pid";
    Outcome run =
        runShell("xvfb-run -a -s '-screen 0 1280x720x24' sh -c " + client_testing::quoted(script), log);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("action key E: PickUp"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("action key E: Throw"), std::string::npos)
        << "with the box in hand, E is the throw\n"
        << run.log;
    EXPECT_GT(std::abs(savedBoxZ(data) - kBoxZ), 0.3f) << "the thrown box lies somewhere else";
}

}  // namespace
