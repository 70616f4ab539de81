/*
 * Shows a rack zone's outline in green or red, or hides it, with all three public calls going
 * through set().
 */
#include "game/stocking/scene_helpers.h"

#include "engine/core/world.h"

namespace game {

void Coloring::set(bool on, engine::Color color) {
    engine::Outline* hl = Hl.get();
    if (!hl) {
        world().log().error("Coloring on '" + object().name() + "' has no outline Hl");
        return;
    }
    hl->setEnabled(on);
    // Off() passes an empty colour, which is never applied.
    if (on) hl->outlineColor = color;
}

void Coloring::Yes() { set(true, engine::Color::green()); }
void Coloring::No() { set(true, engine::Color::red()); }
void Coloring::Off() { set(false, {}); }

}  // namespace game
