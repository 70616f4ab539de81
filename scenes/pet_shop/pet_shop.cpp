/*
 * Builds the whole shop scene in one pass: managers first, then the shared Shop, then one builder
 * after another. The order matters, because later builders look up or bind what earlier ones made.
 * The tutorial is wired and the HUD laid out at the end, when their targets exist.
 */
#include "scenes/pet_shop/pet_shop.h"

#include "game/core/currency_manager.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/customers_content.h"
#include "scenes/pet_shop/hud_layout.h"
#include "scenes/pet_shop/ordering_content.h"
#include "scenes/pet_shop/pause_key.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/settings.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

void build(engine::World& world) {
    engine::World::BuildScope scope(world);
    auto& gm = world.spawn<game::GameManager>("GameManager");
    auto& lm = world.spawn<game::LevelManager>("LevelManager");
    auto& setup = world.spawn<game::LogoNameHandler>("LogoNameHandler");
    auto& sounds = buildSoundPlayers(world);
    world.spawn<game::CurrencyManager>("CurrencyManager");
    buildAds(world, loadSettings(world));  // a run started in the shop has its ads too
    // Shop holds references, so the managers must exist before it. It is local to this function:
    // listeners that run later need handles to its members, not a reference to Shop itself.
    Shop shop{world,
              gm,
              lm,
              setup,
              sounds,
              ui::canvas(world, "HUD", 0),
              ui::canvas(world, "Panels", 10),
              world.create("Shop")};
    buildCatalog(shop);
    buildShopFront(shop);
    buildStreet(shop);
    buildPlayer(shop);
    buildHud(shop);
    buildTutorial(shop);
    buildPricePanel(shop);
    buildNamePanel(shop);
    buildSetupTasks(shop);
    buildSettings(shop);
    buildBattleEntry(shop);
    // Has to come before the ordering content, which fills the computer screen made here.
    buildPanels(shop);
    addOrderingContent(shop);
    addStockingContent(shop);
    addCounterContent(shop);
    addCustomerContent(shop);
    buildDeliveryYard(shop);
    buildStreetLife(shop);
    buildSetupMess(shop);
    buildCleaning(shop);
    buildFittings(shop);
    wireTutorial(shop);
    world.spawn<PauseKey>("PauseKey").controller = gm;
    layOutHud(shop);
}

}  // namespace scenes::pet_shop
