// One game day of the shop (455 s at 60 frames a second), as `petshop-sim --scene PetShop --seconds 455`
// runs it, in-process. Target: at most 1 s of wall time (455x real time or better).
// Beside it, what a frame costs: the shop's frame, an empty world's frame with the saved state open
// (the frame loop and the store's once-a-second check), and a step request through the protocol.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/state/store.h"
#include "scenes/scenes.h"
#include "sim/session.h"
#include "sim/temp_dir.h"

namespace {

constexpr double kDaySeconds = 455;
constexpr double kTargetWallSeconds = 1;

std::unique_ptr<sim::Session> shop(const sim::TempDir& dir, std::string scene = scenes::kFirstScene) {
    sim::SessionOptions options;
    options.dataDir = dir.path();
    options.scene = std::move(scene);
    return std::make_unique<sim::Session>(std::move(options));
}

void BM_GameDay(benchmark::State& state) {
    for (auto _ : state) {
        sim::TempDir dir("petshop-bench");
        auto session = shop(dir);
        auto start = std::chrono::steady_clock::now();
        session->stepFrames(session->framesFor(kDaySeconds));
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
    }
    state.counters["x_real_time"] = benchmark::Counter(kDaySeconds * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ShopFrame(benchmark::State& state) {
    sim::TempDir dir("petshop-bench");
    auto session = shop(dir);
    session->stepFrames(60);  // past the first starts
    for (auto _ : state) session->stepFrames(1);
}
BENCHMARK(BM_ShopFrame);

void BM_EmptyWorldFrame(benchmark::State& state) {
    sim::TempDir dir("petshop-bench");
    engine::WorldConfig config;
    config.dataDir = dir.path();
    engine::World world(config);
    world.service<engine::Store>();
    for (auto _ : state) world.step(1.f / 60);
}
BENCHMARK(BM_EmptyWorldFrame);

void BM_StepRequest(benchmark::State& state) {
    sim::TempDir dir("petshop-bench");
    auto session = shop(dir);
    session->stepFrames(60);
    for (auto _ : state) benchmark::DoNotOptimize(session->handle(R"({"cmd":"step","frames":1})"));
}
BENCHMARK(BM_StepRequest);

class Collect : public benchmark::ConsoleReporter {
public:
    double dayMillis = -1;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.benchmark_name().rfind("BM_GameDay", 0) == 0)
                dayMillis = r.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.dayMillis >= 0) {
        double wall = reporter.dayMillis / 1000;
        std::printf("one game day (%.0f s): %.3f s of wall time, %.0fx real time (target <= %.0f s) %s\n",
                    kDaySeconds, wall, kDaySeconds / wall, kTargetWallSeconds,
                    wall <= kTargetWallSeconds ? "ok" : "OVER");
    }
    benchmark::Shutdown();
    return 0;
}
