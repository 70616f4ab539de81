#pragma once
// The battle's screens: coins, buy and fight buttons, cards, the new-level notice, settings, and the
// win screen with its prize wheel and the lose screen.
#include "game/battle/gunfire_ui.h"
#include "game/battle/squad.h"
#include "scenes/data/tables.h"

namespace scenes::battle {

void buildScreens(engine::World& world, game::MiniBoss_Scontroller& controller, game::StressReceiver& stress,
                  const data::Json& table);

/// A sound or vibration switch: a button whose child 0 says on and child 1 says off.
engine::Object& toggle(engine::Object& parent, std::string name, engine::Vec2 at, const std::string& label);

}  // namespace scenes::battle
