/*
 * Sets up the player when the scene starts, and handles pausing, settings and dropping the held
 * item. The player is locked in start and released by Respawn one frame later, once it stands at
 * the spawn point. The pause toggle changes the time scale and the pointer together.
 */
#include "game/core/game_controll.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"

namespace game {

void GameControll::setPointer(bool shown) {
    auto& input = world().service<engine::Input>();
    // Visible and locked are always opposites: a shown pointer is free to move, a hidden one is
    // held.
    input.setPointerVisible(shown);
    input.setPointerLocked(!shown);
}

void GameControll::start() {
    if (hideCursor) setPointer(false);
    world().setTimeScale(1);
    if (PlayerController* p = player.get()) {
        p->locked = true;
    } else {
        world().log().error("GameControll on '" + object().name() + "' has no player");
    }
    startRoutine(RespawnNextFrame());
}

engine::Routine GameControll::RespawnNextFrame() {
    co_await engine::NextFrame{};
    Respawn();
}

void GameControll::Respawn() {
    PlayerController* p = player.get();
    if (!p) return;
    p->clampByY = false;
    p->clampXaxis = {-90, 90};
    if (engine::Object* spawn = playerSpawnPoint.get()) {
        p->object().setPosition(spawn->position());
        p->object().setRotation(spawn->rotation());
    } else {
        world().log().error("GameControll on '" + object().name() + "' has no playerSpawnPoint");
    }
    p->locked = false;
    p->lockedMovement = false;
    // The body has just taken the spawn point's rotation, so the eye's own tilt is cleared to look
    // straight along it.
    if (engine::Object* eye = p->cameraTransform.get()) eye->setLocalRotation(engine::Quat::identity());
}

void GameControll::PauseGame() {
    if (!paused) {
        paused = true;
        world().setTimeScale(0);
        setPointer(true);
    } else {
        paused = false;
        world().setTimeScale(1);
        setPointer(false);
    }
}

void GameControll::ConfigureApply() {
    auto& store = world().service<engine::Store>();
    if (engine::Slider* s = volumeSlider.get()) store.setFloat(keys::Volume, s->value());
    // Read back from the store rather than the slider, so a scene without a slider still applies
    // the saved volume.
    world().service<engine::Audio>().masterVolume = store.getFloat(keys::Volume);
    if (PlayerController* p = player.get()) p->mouseSensetivity = store.getFloat(keys::Sensitivity, 0.f);
}

void GameControll::DropItem() {
    engine::Component* c = inventory.get();
    if (!c) return;
    // The field holds a plain component, so the cast finds out at run time whether it can drop
    // items.
    if (auto* hand = dynamic_cast<DropsItem*>(c)) {
        hand->DropItem();
    } else {
        world().log().error("the inventory of '" + object().name() + "' cannot drop items");
    }
}

}  // namespace game
