#pragma once
// The scenes around the shop: the splash that starts a run, the menu "UiScreens", the second menu
// "MainMenu" with its loading screen.
#include "engine/core/world.h"

namespace scenes::front_end {

void buildSplash(engine::World& world);
void buildUiScreens(engine::World& world);
void buildMainMenu(engine::World& world);

/// A settings switch: an "Off" and an "On" button at one place, one shown at a time; `icons` gets
/// {off, on}. Tapping the shown one calls `tapOff` (the Off icon) or `tapOn` (the On icon).
struct SwitchIcons {
    engine::Object* off = nullptr;
    engine::Object* on = nullptr;
};
SwitchIcons settingSwitch(engine::Object& parent, const char* name, const char* label, float y,
                          bool startsOn);

}  // namespace scenes::front_end
