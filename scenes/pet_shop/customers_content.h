#pragma once
// The working day in the shop scene: the day controller with its open/closed sign, the HUD clock, the
// day-end panels with the tax and next-day buttons and the loading screen of the next day; the
// customer templates (people in varied clothes, with the animation controller their visit needs); the
// two street ends; the checkout line and the counter standing point.
#include "engine/core/template.h"
#include "engine/render/shape.h"

namespace scenes::pet_shop {

struct Shop;

/// Builds all of it. Runs after the stocking content, so the room and the racks exist.
void addCustomerContent(Shop& shop);

namespace layers {
inline constexpr int OpenSign = 13;  ///< the shop's open/closed sign
}  // namespace layers

/// How one customer template looks.
struct CustomerLook {
    engine::Color shirt, trousers, skin, hair;
};
/// A customer: body, head, hair, arms and legs in its colours; its agent, animator and carried things.
engine::Template customerTemplate(std::string name, const CustomerLook& look, float arrivalRadius,
                                  int tapLayer);

}  // namespace scenes::pet_shop
