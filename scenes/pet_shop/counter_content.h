#pragma once
// The checkout counter in the shop scene: the desk and the computer as look-ray targets on their own
// layers, the counter view, the change tray with a template per denomination and its piles, the cash,
// card and waiting panels with the change buttons and the keypad, the day's statistics, the food slots
// with the bag, and a display model per animal product (the fish with the bowl).
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/customers/counter_manager.h"
#include "scenes/pet_shop/catalog.h"

namespace scenes::pet_shop {

struct Shop;

/// Builds all of it. Runs after the stocking content, so the room's counter and computer exist.
void addCounterContent(Shop& shop);

/// Where the customer being served stands, and the way it faces there (towards the counter).
inline constexpr engine::Vec3 kCounterStandingPoint{3.75f, 0, 3.7f};
inline constexpr float kCounterStandingYaw = 180;

// Its parts.
/// The panels of the counter screen, shown while the player is behind the counter; its Today button
/// shows the statistics.
void buildCounterPanels(game::CounterManager& counter, engine::Object& screen, engine::Object& stats);
/// A caption and its value text, one row of a panel, `y` down from its top.
engine::Handle<engine::Text> valueRow(engine::Object& panel, const std::string& name,
                                      const std::string& caption, float y, float size = 44);
/// The day's statistics panel (hidden), filled by PublishStats.
engine::Object& buildDayStats(Shop& shop, game::CounterManager& counter);
/// The change tray: its start, the piles its spots lie on, and a template per denomination.
void buildChangeTray(engine::Object& counterTop, game::CounterManager& counter);
/// The food slots with the bag, and the animal display models with the fish bowl.
void buildCheckouts(engine::Object& counterTop, game::CounterManager& counter,
                    const std::vector<Product>& products);

}  // namespace scenes::pet_shop
