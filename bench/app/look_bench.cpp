// The full look's frame against the flat look's, side by side in one run: the stocked shop (every
// rack full, every permit bought) with four customers walking in front of the racks, drawn at
// 1280x720 from the player's eye, the two looks taking turns frame by frame. Each frame steps the
// world, gathers the render frame and draws the 3D view to the end (glFinish).
// Target: the full look's median frame at most twice the flat look's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_stats.h"
#include "app/scene_renderer.h"
#include "app/window.h"
#include "engine/animation/path.h"
#include "engine/render/render_model.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "scenes/scenes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCustomers = 4;
constexpr double kTarget = 2;

/// The shop the frames are drawn of, made once for every benchmark of the run.
struct Shop {
    std::filesystem::path dir;
    std::unique_ptr<client::Window> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<client::SceneRenderer> renderer;
    std::string error;

    Shop() {
        window = client::Window::open("look bench", {kWidth, kHeight}, error);
        if (!window) return;
        dir = std::filesystem::temp_directory_path() / ("petshop-look-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::WorldConfig config;
        config.dataDir = dir;
        world = std::make_unique<engine::World>(config);
        stock();
        scenes::registerAll(*world);
        world->loadScene(scenes::kFirstScene);
        for (int i = 0; i < 30; ++i) world->step(1.f / 60);
        walkCustomers();
        renderer = std::make_unique<client::SceneRenderer>();
        if (!renderer->ok()) error = renderer->error();
    }
    ~Shop() {
        renderer.reset();
        world.reset();
        window.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// A finished set-up with full racks, as a player's saved game would hold it.
    void stock() {
        auto& store = world->service<engine::Store>();
        for (const char* key : {"tuts", "Tutorial", "purchase", "FirsTimeActive", "LogoConfirmed", "1license",
                                "2license", "3license"})
            store.setInt(key, 1);
        store.setString("ShopName", "Happy Paws");
        const std::pair<const char*, const char*> racks[] = {{"DogCages", "Puppy"},
                                                             {"BirdCages", "Parrot"},
                                                             {"Aquariums", "Clownfish"},
                                                             {"FoodShelves", "Dog Food"},
                                                             {"Terrariums", "Iguana"}};
        for (auto [rack, product] : racks) {
            store.setInt(std::string("0") + rack + "occupied", 10);
            store.setString(std::string("0") + rack + "ItemName", product);
        }
    }

    /// Four customers walk a loop between the racks and the door, as shoppers do.
    void walkCustomers() {
        auto* gm = game::GameManager::instance.get();
        if (!gm || gm->Customer.empty()) {
            error = "the shop has no customer templates";
            return;
        }
        auto& route = world->create("BenchRoute").add<engine::Route>();
        route.points = {{-5, 0, 9.5f}, {5, 0, 9.5f}, {5, 0, 4}, {-5, 0, 4}};
        route.closed = true;
        for (int i = 0; i < kCustomers; ++i) {
            engine::Object& c =
                world->instantiate(gm->Customer[static_cast<size_t>(i) % gm->Customer.size()]);
            auto& walk = c.add<engine::PathFollower>();
            walk.end = engine::PathFollower::End::Loop;
            walk.follow(route, 1.2f, static_cast<float>(i) / kCustomers);
        }
    }

    void frame(bool flat) {
        world->step(1.f / 60);
        renderer->setFlat(flat);
        renderer->draw(engine::collectRenderFrame(*world), kWidth, kHeight);
        glFinish();
        window->swap();
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

client::FrameStats fullStats(20), flatStats(20);

void BM_FullAndFlatLook(benchmark::State& state) {
    Shop& s = shop();
    if (!s.error.empty()) {
        state.SkipWithError(("no shop to draw: " + s.error).c_str());
        return;
    }
    bool flat = false;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.frame(flat);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        (flat ? flatStats : fullStats).record(took.count());
        flat = !flat;
    }
    client::FrameSummary full = fullStats.summary(), plain = flatStats.summary();
    state.counters["full_median_ms"] = full.medianMs;
    state.counters["flat_median_ms"] = plain.medianMs;
    if (plain.medianMs > 0) state.counters["full_over_flat"] = full.medianMs / plain.medianMs;
}
BENCHMARK(BM_FullAndFlatLook)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    client::FrameSummary full = fullStats.summary(), flat = flatStats.summary();
    if (full.frames > 0 && flat.frames > 0) {
        std::printf("full look: %s\nflat look: %s\n", fullStats.describe().c_str(),
                    flatStats.describe().c_str());
        double ratio = full.medianMs / flat.medianMs;
        std::printf("median full / flat: %.3f (target <= %.1f) %s\n", ratio, kTarget,
                    ratio <= kTarget ? "ok" : "OVER");
    }
    benchmark::Shutdown();
    return 0;
}
