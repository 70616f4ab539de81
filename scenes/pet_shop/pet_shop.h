#pragma once
// The shop scene "PetShop": what a scene editor would hold, built by one builder per part of the scene.
// Later parts of the game (stocking, ordering, customers) add their builders here and wire themselves
// to the managers through Shop.
#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/sound_manager.h"

namespace scenes::pet_shop {

inline constexpr const char* kSceneName = "PetShop";

/// What the builders share while the scene is built.
struct Shop {
    engine::World& world;
    game::GameManager& gm;
    game::LevelManager& lm;
    game::LogoNameHandler& setup;
    game::SoundManager& sounds;
    engine::Object& hud;     ///< the HUD canvas, along the top of the screen
    engine::Object& panels;  ///< the canvas of the centred panels, above the HUD
    engine::Object& site;    ///< "Shop": the building and its fittings
};

void build(engine::World& world);

// The builders, in the order build() runs them.
game::SoundManager& buildSoundPlayers(engine::World& world);
void buildCatalog(Shop& shop);
void buildShopFront(Shop& shop);
void buildStreet(Shop& shop);
void buildPlayer(Shop& shop);
void buildHud(Shop& shop);
void buildTutorial(Shop& shop);
void buildPricePanel(Shop& shop);
void buildNamePanel(Shop& shop);
void buildSetupTasks(Shop& shop);
void buildSettings(Shop& shop);
void buildPanels(Shop& shop);

}  // namespace scenes::pet_shop
