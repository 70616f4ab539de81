/*
 * Builds a throwaway engine world around its own temporary folder and drives it frame by frame.
 * Construction and restart both go through make, which reuses the stored folder and seed. The
 * capture sink is made from the world's log, so it is created after the world and released before
 * it.
 */
#include "engine/testing/test_world.h"

#include <stdlib.h>

#include <cmath>
#include <stdexcept>

namespace engine::testing {

namespace {
std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "petshop-test-XXXXXX").string();
    // Never fall back to a shared folder: the destructor removes the whole data folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary data folder in " + pattern);
    return pattern;
}
}  // namespace

World::World(uint64_t seed) : dir_(makeTempDir()), seed_(seed) { make(); }

World::~World() {
    log_.reset();
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void World::make() {
    WorldConfig cfg;
    cfg.dataDir = dir_;
    cfg.seed = seed_;
    world_ = std::make_unique<engine::World>(cfg);
    log_ = std::make_unique<CaptureSink>(world_->log());
}

void World::restart() {
    log_.reset();
    world_.reset();
    make();
}

void World::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        world_->step(dt);
        if (afterStep) afterStep();
    }
}

void World::run(float seconds, float dt) {
    // The small slack stops float error from adding a frame: a quotient of 50.00001 still gives 50
    // frames, while 50.5 gives 51.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    step(frames, dt);
}

}  // namespace engine::testing
