/*
 * Builds a menu scene with a title and a button that loads the shop.
 */
#include "scenes/ui_screens.h"

#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::ui_screens {

void build(engine::World& world) {
    engine::World::BuildScope scope(world);
    auto& menu = ui::canvas(world, "Menu", 0);
    ui::text(menu, "Title", {ui::kTop, {0, -200}, {1200, 140}}, "Pet Shop", 110);
    auto& play = ui::button(menu, "Play", {ui::kCentre, {0, -60}, {360, 110}}, "Play");
    // The click comes after build has returned; the listener keeps this pointer, so the world must
    // outlive the button.
    engine::World* w = &world;
    play.onClick.addListener([w] { w->loadSceneAsync(pet_shop::kSceneName); });
}

}  // namespace scenes::ui_screens
