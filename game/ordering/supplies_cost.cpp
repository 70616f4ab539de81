/*
 * Looks the statistics up by interface on each call, so a scene without them costs the cart no
 * more than a log line.
 */
#include "game/ordering/supplies_cost.h"

#include "engine/format/format.h"

namespace game {

void addSuppliesCost(engine::World& world, float amount) {
    if (auto* stats = world.findComponent<SuppliesCostPort>()) {
        stats->AddSuppliesCost(amount);
    } else {
        world.log().info("no shop statistics in the scene: supplies cost of " +
                         engine::format::money(amount) + " not counted");
    }
}

}  // namespace game
