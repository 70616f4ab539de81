#pragma once
// What a player does at the counter, for the scene tests: a finger on a thing in the counter view, the
// change shown counted out note by note, the total shown typed on the keypad.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "engine/format/format.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_service.h"
#include "game/customers/counter_manager.h"
#include "tests/game/customers/checkout_fixtures.h"
#include "tests/scenes/shop_player.h"

namespace scenes_testing {

/// A finger on a thing in the 3D view, on the middle of its collision box as the main camera shows it.
inline void touch(ShopPlayer& p, const engine::Object& o) {
    auto* box = o.get<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << o.name();
    const engine::Camera& camera = *p.w->service<engine::CameraBrain>().mainCamera();
    engine::Vec2 at = game::testing::pixelOf(camera, o.transformPoint(box->center));
    ASSERT_EQ(p.w->service<engine::UiService>().blockerAt(at), nullptr) << o.name() << " lies under a widget";
    p.input().setTouch(0, at, true);
    p.w.step(1, kDt);
    p.input().setTouch(0, at, false);
    p.w.step(1, kDt);
}

/// Taps the denominations that make up the change shown, largest first.
inline void giveChangeShown(ShopPlayer& p) {
    std::string due = p.text("Panels/CounterScreen/CashPayment/Change");
    long cents = std::lround(std::stod(due.substr(1)) * 100);
    const auto& kinds = game::CounterManager::kDenominations;
    for (auto it = std::rbegin(kinds); it != std::rend(kinds); ++it) {
        long value = std::lround(it->amount * 100);
        while (cents >= value) {
            EXPECT_TRUE(
                p.tap("Panels/CounterScreen/ChangePanel/Give " + engine::format::general(it->amount)));
            cents -= value;
        }
    }
}

/// Types the card total shown ("$12.5") on the keypad and presses Enter.
inline void typeTotalShown(ShopPlayer& p) {
    std::string total = p.text("Panels/CounterScreen/CardPayment/Total").substr(1);
    for (char c : total) {
        std::string key = c == '.' ? "KeyPoint" : std::string("Key") + c;
        EXPECT_TRUE(p.tap("Panels/CounterScreen/CardReader/" + key));
    }
    EXPECT_TRUE(p.tap("Panels/CounterScreen/CardReader/Enter"));
}

}  // namespace scenes_testing
