#pragma once
// The 3D scene behind the menu "UiScreens": the shop's street, the camera tour and the parachute drop.
#include "engine/core/world.h"

namespace scenes::front_end {

void buildMenuBackdrop(engine::World& world);

}  // namespace scenes::front_end
