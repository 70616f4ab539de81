#pragma once
// Ordering and delivery in the shop scene: the shop computer's order screen with a tile for every
// product and the cart, the permits panel, the delivery countdown and notices with the energy and the
// reward buttons, and the PurchaseManager that runs the deliveries.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/ordering/purchase_manager.h"

namespace scenes::pet_shop {

struct Shop;

/// Builds all of it into the shop. Runs after the panels, so that the computer screen exists.
void addOrderingContent(Shop& shop);

/// A product-line permit of the catalog table.
struct PermitEntry {
    std::string name;   ///< its saved-state key: "License1" .. "License9"
    std::string label;  ///< what it allows ("Birds")
    float price = 0;
};
std::vector<PermitEntry> loadPermits(engine::Log& log);

// Its parts.
/// The permits panel, hidden; opened from the order screen.
engine::Object& buildPermitsPanel(Shop& shop);
/// Product tiles and the cart on the computer screen; `permits` opens from its button.
void buildComputer(Shop& shop, engine::Object& permits);
/// The delivery manager with its countdown panel, notices, energy label and skip and reward buttons.
game::PurchaseManager& buildDelivery(Shop& shop);

/// Order tiles that stay usable while the tutorial runs: what its steps ask the player to order.
inline constexpr const char* kTutorialProducts[] = {"Goldfish", "Dog Food"};
inline constexpr float kRewardCash = 500;
inline constexpr float kRewardEnergy = 20;

}  // namespace scenes::pet_shop
