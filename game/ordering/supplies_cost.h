#pragma once
// The shop statistics' supplies cost, which a paid cart adds to. The counter's statistics implement
// this interface next to engine::Component; without them in the scene the amount is only logged.
#include "engine/core/world.h"

namespace game {

class SuppliesCostPort {
public:
    virtual ~SuppliesCostPort() = default;
    /// Supplies_cost += amount.
    virtual void AddSuppliesCost(float amount) = 0;
};

/// Adds to the scene's supplies-cost statistic, or logs that there is none.
void addSuppliesCost(engine::World& world, float amount);

}  // namespace game
