#pragma once
// A world for tests: a fresh temporary data folder (removed afterwards), a fixed seed, every log line
// captured, and a fixed frame step.
#include <filesystem>
#include <functional>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine::testing {

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }
    CaptureSink& log() { return *log_; }
    const std::filesystem::path& dataDir() const { return dir_; }

    template <class T>
    T& spawn(std::string name) {
        return world_->spawn<T>(std::move(name));
    }
    /// Steps n frames of dt seconds.
    void step(int frames = 1, float dt = 0.02f);
    /// Steps frames of dt until at least `seconds` of unscaled time passed.
    void run(float seconds, float dt = 0.02f);
    /// Destroys the world and makes a new one on the same data folder (a restart of the game).
    void restart();

    /// Called after every frame stepped (a window drawing the world as it goes, say).
    std::function<void()> afterStep;

private:
    void make();
    std::filesystem::path dir_;
    uint64_t seed_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<CaptureSink> log_;
};

}  // namespace engine::testing
