// petshop-crashtest KILLS SIM [WORK]: the crash test at length (scripts/crashtest runs it).
// CRASH_SEED picks the moments, CRASH_LATEST_KILL the latest one at random (seconds).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/crash/crash_check.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: petshop-crashtest KILLS PETSHOP_SIM [WORK_FOLDER]\n");
        return 2;
    }
    crash::Plan plan;
    plan.kills = std::atoi(argv[1]);
    plan.sim = argv[2];
    plan.work = argc > 3 ? argv[3] : "crashtest-work";
    if (const char* seed = std::getenv("CRASH_SEED")) plan.seed = std::strtoull(seed, nullptr, 10);
    if (const char* latest = std::getenv("CRASH_LATEST_KILL")) plan.latestKill = std::atof(latest);
    crash::Report r =
        crash::runKills(plan, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    std::printf("%s\n", r.summary().c_str());
    for (const std::string& p : r.problems) std::printf("%s\n", p.c_str());
    return r.ok() ? 0 : 1;
}
