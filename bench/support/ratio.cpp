/*
 * Collect passes runs on to the console table and keeps each one's real time under its full name;
 * runWithRatios then looks up both names of every target there and divides.
 */
#include "bench/support/ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {
class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Aggregates are left out. Repetitions share one name, so the last one's time is kept.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
};
}  // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& t : targets) {
        auto a = reporter.perIteration.find(t.ours), b = reporter.perIteration.find(t.bare);
        // A pair is skipped silently when a filter left out one side or the baseline time is zero,
        // which also keeps the division valid.
        if (a == reporter.perIteration.end() || b == reporter.perIteration.end() || b->second <= 0) continue;
        double ratio = a->second / b->second;
        std::printf("ratio %s / %s: %.3f (target <= %.2f) %s\n", t.ours.c_str(), t.bare.c_str(), ratio, t.limit,
                    ratio <= t.limit ? "ok" : "OVER");
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
