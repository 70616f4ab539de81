// The way into the wheel battle: a button on the pause screen opens the battle's start screen.
#include "game/battle/mini_boss_gm.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

void buildBattleEntry(Shop& shop) {
    engine::Object* pause = shop.gm.PauseScreen.get();
    if (!pause) {
        shop.world.log().error("the shop has no pause screen for the battle's button");
        return;
    }
    engine::World* w = &shop.world;
    engine::Handle<engine::Object> panel(*pause);
    ui::button(*pause, "WheelBattle", {ui::kBottom, {0, 150}, {300, 80}, {0.5f, 0}}, "Wheel Battle",
               {0.85f, 0.2f, 0.15f, 1})
        .onClick.addListener([w, panel] {
            if (panel) panel->setActive(false);
            // The pause screen froze the game; the mini-game runs at normal speed.
            w->setTimeScale(1);
            w->loadSceneAsync(game::kBattleStartScene);
        });
}

}  // namespace scenes::pet_shop
