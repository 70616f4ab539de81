// The engine's per-frame overhead: one frame of 1,000 active objects with one light component each,
// against calling the same 1,000 update functions directly from a plain vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/ratio.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 1000;

struct Light : engine::Component {
    float intensity = 1;
    void update() override { intensity = intensity * 0.999f + 0.001f; }
};

void BM_WorldStep(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.create("Light").add<Light>();
    world.step(1.f / 60);
    for (auto _ : state) world.step(1.f / 60);
}
BENCHMARK(BM_WorldStep);

void BM_DirectUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> lights;
    for (int i = 0; i < kObjects; ++i) lights.push_back(std::make_unique<Light>());
    for (auto _ : state) {
        for (auto& l : lights) l->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectUpdates);

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv, {{"BM_WorldStep", "BM_DirectUpdates", 3.0}}); }
