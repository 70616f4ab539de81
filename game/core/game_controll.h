#pragma once
// The shop scene's start of the player, its respawn, the pause toggle and applying the settings.
#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/core/player_controller.h"

namespace game {

class GameControll : public engine::Component {
public:
    engine::Handle<PlayerController> player;
    engine::Handle<engine::Component> inventory;  ///< the hand inventory the "Drop" button empties
    engine::Handle<engine::Object> playerSpawnPoint;
    bool hideCursor = false;
    engine::Handle<engine::Slider> volumeSlider;

    ENGINE_INSPECT(GameControll, player, inventory, playerSpawnPoint, hideCursor, volumeSlider, paused)
    ENGINE_METHODS(GameControll, PauseGame, Respawn, ConfigureApply, DropItem)

    void PauseGame();
    void Respawn();
    /// Saves the volume, applies it, and takes the saved look sensitivity.
    void ConfigureApply();
    /// Drops what the inventory holds (the "Drop" button).
    void DropItem();

protected:
    void start() override;

private:
    engine::Routine RespawnNextFrame();
    void setPointer(bool shown);
    bool paused = false;
};

}  // namespace game
