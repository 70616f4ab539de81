#pragma once
// Platform services as a world service: world.service<engine::Platform>() gives the data folder,
// the wall clock and the culture's date-time text, vibration, keep-awake, web addresses and quit.
#include <memory>

#include "engine/core/service.h"
#include "engine/platform/clock.h"
#include "engine/platform/culture.h"
#include "engine/platform/services.h"

namespace engine {

class World;

class Platform : public Service {
public:
    explicit Platform(World& world);

    Services& services() { return services_; }
    const Clock& clock() const { return *clock_; }
    DateTime now() const { return clock_->now(); }
    /// Tests and tools replace the wall clock (a ManualClock).
    void setClock(std::unique_ptr<Clock> clock) {
        clock_ = std::move(clock);
        gameTimeClock_ = nullptr;
    }
    /// From now on the wall clock shows `start` and runs with the world's unscaled time.
    GameTimeClock& useGameTimeClock(const DateTime& start);
    /// The clock that runs with the game, or null while another one is in use.
    GameTimeClock* gameTimeClock() const { return gameTimeClock_; }
    const Culture& culture() const { return culture_; }
    void setCulture(Culture culture) { culture_ = std::move(culture); }

private:
    World& world_;
    Services services_;
    std::unique_ptr<Clock> clock_ = std::make_unique<SystemClock>();
    GameTimeClock* gameTimeClock_ = nullptr;
    Culture culture_ = Culture::enUS();
};

}  // namespace engine
