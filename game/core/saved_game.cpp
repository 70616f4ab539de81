#include "game/core/saved_game.h"

#include <filesystem>

#include "engine/state/store.h"
#include "game/core/currency_manager.h"
#include "game/core/saved_keys.h"

namespace game {

void eraseSavedGame(engine::World& world) {
    // The wallet lives for the whole run: reset it first, then the erase takes its key too, and the
    // next load finds it missing and starts from the same value.
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->ResetCurrency();
    world.service<engine::Store>().eraseAll();
    std::error_code ec;
    std::filesystem::path orders = world.config().dataDir / keys::OrdersFile;
    if (std::filesystem::remove(orders, ec)) {
        world.log().info("the erased game's pending orders are dropped");
    } else if (ec) {
        world.log().error("cannot remove " + orders.string() + ": " + ec.message());
    }
}

}  // namespace game
