#pragma once
// The soak's checks after each day the autopilot plays: the balance follows from the day's money, box
// numbers only grow, no unit stands on two racks, and the saved state reopens with the same values.
#include <optional>
#include <string>
#include <vector>

#include "sim/bot/autopilot.h"

namespace sim {

class Soak {
public:
    /// What does not hold after the day (empty when all does). Reopens the game on its saved state.
    std::vector<std::string> afterDay(bot::Autopilot& pilot, const bot::DayReport& d);

private:
    std::optional<double> balance_;
    size_t boxesSeen_ = 0;
    int lastBox_ = 0;
};

}  // namespace sim
