// Customers in the shop. Targets: the shop's frame with 4 customers walking and 20 shipment boxes
// lying about takes at most twice the frame of the same shop with no customers (medians, measured side
// by side in one run); a game day with the shop open and customers coming and going takes at most 1 s
// of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "scenes/scenes.h"
#include "sim/session.h"
#include "sim/temp_dir.h"

namespace {

constexpr double kDaySeconds = 455;
constexpr double kTargetDaySeconds = 1;
constexpr double kTargetFrameRatio = 2;

/// A stocked shop after the tutorial, loaded in its own session.
std::unique_ptr<sim::Session> stockedShop(const sim::TempDir& dir) {
    {
        engine::WorldConfig config;
        config.dataDir = dir.path();
        engine::World w(config);
        auto& store = w.service<engine::Store>();
        store.setInt(game::keys::tuts, 1);
        store.setInt("0FoodShelvesoccupied", 8);
        store.setString("0FoodShelvesItemName", "Dog Food");
        store.setInt("0Aquariumsoccupied", 3);
        store.setString("0AquariumsItemName", "Goldfish");
        store.flush();
    }
    sim::SessionOptions options;
    options.dataDir = dir.path();
    options.scene = scenes::kFirstScene;
    auto session = std::make_unique<sim::Session>(std::move(options));
    session->stepFrames(60);
    return session;
}

/// 20 shipment boxes of the catalog at the delivery spots, as after a large delivery.
void dropBoxes(engine::World& w) {
    auto* gm = game::GameManager::instance.get();
    auto* lm = game::LevelManager::Instance.get();
    if (!gm || !lm || gm->AllItemData.empty() || lm->DeliverySpawnPosition.empty()) return;
    for (int i = 0; i < 20; ++i) {
        const auto& item = gm->AllItemData[static_cast<size_t>(i) % gm->AllItemData.size()];
        const auto& spot =
            lm->DeliverySpawnPosition[static_cast<size_t>(i) % lm->DeliverySpawnPosition.size()];
        if (!spot) continue;
        w.instantiate(item.delivery_Prefab,
                      spot->position() + engine::Vec3{0, 0.4f * static_cast<float>(i / 3), 0},
                      engine::Quat::identity());
    }
}

int customersInside(engine::World& w) {
    return static_cast<int>(w.findComponents<game::CustomerAI>().size());
}

void BM_ShopFrame(benchmark::State& state) {
    sim::TempDir dir("petshop-bench");
    auto session = stockedShop(dir);
    engine::World& w = session->world();
    dropBoxes(w);
    if (state.range(0) > 0) {
        game::CustomerManager::Instance->OpenShop();
        // Four in and walking: one arrives every 2 s.
        while (customersInside(w) < 4) session->stepFrames(30);
    }
    session->stepFrames(60);
    for (auto _ : state) session->stepFrames(1);
    state.counters["customers"] = customersInside(w);
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(4)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_GameDayWithCustomers(benchmark::State& state) {
    for (auto _ : state) {
        sim::TempDir dir("petshop-bench");
        auto session = stockedShop(dir);
        game::CustomerManager::Instance->OpenShop();
        auto start = std::chrono::steady_clock::now();
        session->stepFrames(session->framesFor(kDaySeconds));
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
    }
}
BENCHMARK(BM_GameDayWithCustomers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("BM_ShopFrame/0/repeats:7_median") && t.count("BM_ShopFrame/4/repeats:7_median")) {
        double ratio = t["BM_ShopFrame/4/repeats:7_median"] / t["BM_ShopFrame/0/repeats:7_median"];
        std::printf("shop frame with 4 customers / without: %.2f (target <= %.0f) %s\n", ratio,
                    kTargetFrameRatio, ratio <= kTargetFrameRatio ? "ok" : "OVER");
    }
    for (const auto& [name, ms] : t)
        if (name.rfind("BM_GameDayWithCustomers", 0) == 0) {
            double wall = ms / 1000;
            std::printf("a game day with customers: %.3f s of wall time (target <= %.0f s) %s\n", wall,
                        kTargetDaySeconds, wall <= kTargetDaySeconds ? "ok" : "OVER");
        }
    benchmark::Shutdown();
    return 0;
}
