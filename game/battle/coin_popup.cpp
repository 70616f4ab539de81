/*
 * Raises the object by frame time and destroys it once age_ reaches lifetime.
 */
#include "game/battle/coin_popup.h"

#include "engine/core/world.h"

namespace game {

void CoinPopup::update() {
    float dt = world().time().deltaTime;
    age_ += dt;
    object().translate({0, rise * dt, 0});
    if (age_ >= lifetime) world().destroy(object());
}

}  // namespace game
