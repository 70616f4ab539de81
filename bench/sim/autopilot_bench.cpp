// The autopilot's days in Release. Targets: a whole later day (the morning's orders carried and
// shelved, then about 455 s of game time with customers) in at most 0.5 s of wall time; a 10-day run
// from a new game within 64 MB of peak memory (resident set, whole process: run it alone with
// --benchmark_filter=BM_AutopilotTenDays for a figure of its own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "engine/platform/culture.h"
#include "sim/bot/autopilot.h"

namespace {

engine::DateTime fixedClock() {
    engine::DateTime t;
    engine::Culture::enUS().parseGeneral("12/24/2026 8:00:00 AM", t);
    return t;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// Each iteration plays the next day of one game, after its first day (the tutorial) untimed.
void BM_AutopilotDay(benchmark::State& state) {
    bot::Autopilot pilot(1, fixedClock());
    pilot.playDay();
    int served = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        served += pilot.playDay().served;
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
    }
    state.counters["served_per_day"] = static_cast<double>(served) / static_cast<double>(state.iterations());
    state.counters["problems"] = static_cast<double>(pilot.problems().size());
}
BENCHMARK(BM_AutopilotDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutopilotTenDays(benchmark::State& state) {
    for (auto _ : state) {
        bot::Autopilot pilot(1, fixedClock());
        for (int day = 0; day < 10; ++day) pilot.playDay();
        state.counters["problems"] = static_cast<double>(pilot.problems().size());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_AutopilotTenDays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
