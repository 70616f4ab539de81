// A short crash test in the normal suite: a few kills of the autopilot, each followed by a start
// from the data folder it left (scripts/crashtest does a hundred).
#include <gtest/gtest.h>

#include "sim/temp_dir.h"
#include "tests/crash/crash_check.h"

namespace {

TEST(CrashTest, AKilledAutopilotLeavesSavesThatOpenWithEveryPaidBoxOnce) {
    sim::TempDir work("petshop-crash");
    crash::Plan plan;
    plan.sim = PETSHOP_SIM_BINARY;
    plan.work = work.path() / "runs";
    plan.kills = 4;
    plan.latestKill = 8;
    const crash::Report r = crash::runKills(plan);
    EXPECT_EQ(r.kills, plan.kills) << r.summary();
    EXPECT_GE(r.nearDelivery, 1) << r.summary();
    EXPECT_TRUE(r.ok()) << r.summary() << "\n" << (r.problems.empty() ? "" : r.problems.front());
}

}  // namespace
