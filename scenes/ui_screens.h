#pragma once
// The menu scene "UiScreens": for now a title and a play button back into the shop.
#include "engine/core/world.h"

namespace scenes::ui_screens {

inline constexpr const char* kSceneName = "UiScreens";

void build(engine::World& world);

}  // namespace scenes::ui_screens
