/*
 * Builds the platform service from the world's log and configuration, and can switch its wall
 * clock to one driven by the world's unscaled time.
 */
#include "engine/platform/platform.h"

#include "engine/core/world.h"

namespace engine {

Platform::Platform(World& world) : world_(world), services_(world.log(), world.config().dataDir) {}

GameTimeClock& Platform::useGameTimeClock(const DateTime& start) {
    auto clock =
        std::make_unique<GameTimeClock>(start, [&world = world_] { return world.time().unscaledTime; });
    GameTimeClock& made = *clock;
    setClock(std::move(clock));
    // Must follow setClock, which resets this pointer to null.
    gameTimeClock_ = &made;
    return made;
}

}  // namespace engine
