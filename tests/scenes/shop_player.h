#pragma once
// The autopilot's player in the scene tests: what goes wrong with its moves fails the test.
#include <gtest/gtest.h>

#include "sim/bot/shop_player.h"

namespace scenes_testing {

using bot::kDt;

struct ShopPlayer : bot::ShopPlayer {
    ShopPlayer() : bot::ShopPlayer(1, [](const std::string& what) { ADD_FAILURE() << what; }) {}
};

}  // namespace scenes_testing
