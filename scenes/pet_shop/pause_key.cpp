/*
 * Turns a press of "Pause" into the controller's pause or resume call, chosen by whether its pause
 * screen is active at that moment.
 */
#include "scenes/pet_shop/pause_key.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace scenes::pet_shop {

void PauseKey::update() {
    game::GameManager* gm = controller.get();
    if (!gm || !world().service<engine::Input>().buttonDown("Pause")) return;
    engine::Object* screen = gm->PauseScreen.get();
    if (screen && screen->activeSelf()) {
        gm->ResumeBtn();
    } else {
        gm->PauseBtn();
    }
}

}  // namespace scenes::pet_shop
