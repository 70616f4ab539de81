#pragma once
// Scene wiring: the "Pause" input (Esc on a keyboard) opens and closes the pause screen, as the HUD's
// pause button and the screen's resume button do.
#include "engine/core/component.h"
#include "game/core/game_manager.h"

namespace scenes::pet_shop {

class PauseKey : public engine::Component {
public:
    engine::Handle<game::GameManager> controller;
    ENGINE_INSPECT(PauseKey, controller)

    void update() override;
};

}  // namespace scenes::pet_shop
