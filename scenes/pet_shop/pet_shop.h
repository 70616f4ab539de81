#pragma once
// The shop scene "PetShop": what a scene editor would hold, built by one builder per part of the scene.
// Later parts of the game (stocking, ordering, customers) add their builders here and wire themselves
// to the managers through Shop.
#include <functional>
#include <map>
#include <string>

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/sound_manager.h"

namespace scenes::pet_shop {

inline constexpr const char* kSceneName = "PetShop";

/// The scene calls and player actions the tutorial's steps name in tasks.json, beyond the ones the
/// tutorial binds itself: the builders that make them register them here.
struct ShopGuide {
    using StepCall = std::function<void()>;                       ///< made when a step begins
    using StepHook = std::function<void(std::function<void()>)>;  ///< calls its argument on the action
    std::map<std::string, StepCall, std::less<>> calls;
    std::map<std::string, StepHook, std::less<>> hooks;

    StepCall* stepCall(std::string_view name) {
        auto it = calls.find(name);
        return it == calls.end() ? nullptr : &it->second;
    }
    StepHook* stepHook(std::string_view name) {
        auto it = hooks.find(name);
        return it == hooks.end() ? nullptr : &it->second;
    }
};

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
    ShopGuide guide{};
};

void build(engine::World& world);

// The builders, in the order build() runs them.
game::SoundManager& buildSoundPlayers(engine::World& world);
void buildCatalog(Shop& shop);
void buildShopFront(Shop& shop);
void buildStreet(Shop& shop);
/// Life on the street: passers-by on both sidewalks, a neighbour walking up and down, roaming pets.
void buildStreetLife(Shop& shop);
void buildPlayer(Shop& shop);
void buildHud(Shop& shop);
void buildTutorial(Shop& shop);  ///< the objectives of every stage
/// The tutorial's steps, each bound to the action that completes it; runs last, once everything exists.
void wireTutorial(Shop& shop);
void buildPricePanel(Shop& shop);
void buildNamePanel(Shop& shop);
void buildSetupTasks(Shop& shop);
void buildSettings(Shop& shop);
/// The pause screen's button into the wheel battle.
void buildBattleEntry(Shop& shop);
void buildPanels(Shop& shop);
/// The mess spawner, its templates, spots and dirt bar, the paper, the bin's volume and the Use/Take
/// actions on the mess; after the stocking content (the bin, the player's eye and hand).
void buildCleaning(Shop& shop);
/// The main task chain with its panel, and the fittings it tours (lights, switch, power box, shutter);
/// after the name panel and the working day, whose buttons it binds.
void buildFittings(Shop& shop);
/// The cargo zone around the delivery spots, the conveyor belt and the delivery van with its seat;
/// after the stocking content (the action buttons, the player and the focus hand-over).
void buildDeliveryYard(Shop& shop);

/// Dresses a customer for the full look: its "Body" shape becomes the "Customer" model in one of its
/// looks (standing for the head, hair, arms, hands and legs beside it, where there are such shapes),
/// and its cash, card and pet carrier get theirs.
void dressCustomer(engine::Object& customer, int variant);
/// A person of the street: a figure in its shirt colour, dressed in one of the customers' looks.
void streetFigure(engine::Object& root, engine::Color shirt, int variant);

}  // namespace scenes::pet_shop
