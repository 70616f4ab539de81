/*
 * Puts one randomly chosen name on the carton's text once at start, and only logs a warning when
 * the list is empty.
 */
#include "game/stocking/carton_box.h"

#include "engine/core/world.h"

namespace game {

void CartonBox::start() {
    if (names.empty()) {
        world().log().warning("No names provided in the array.");
        return;
    }
    const std::string& pick =
        names[static_cast<size_t>(world().random().indexBelow(static_cast<int>(names.size())))];
    if (engine::Text* t = NameText.get()) t->text = pick;
}

}  // namespace game
