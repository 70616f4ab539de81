#pragma once
// What a player does at the counter, for the scene tests: the autopilot's own moves.
#include "sim/bot/counter_moves.h"
#include "tests/scenes/shop_player.h"

namespace scenes_testing {

using bot::bagTheCounter;
using bot::giveChangeShown;
using bot::heldOut;
using bot::takePayment;
using bot::touch;
using bot::typeTotalShown;

}  // namespace scenes_testing
