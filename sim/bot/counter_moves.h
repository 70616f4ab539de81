#pragma once
// What a player does at the counter: a finger on a thing in the counter view, the change shown counted
// out note by note with the fewest notes, the card total shown typed on the keypad.
#include <optional>

#include "engine/render/camera.h"
#include "sim/bot/shop_player.h"

namespace bot {

/// The screen pixel (origin bottom left) where the camera sees a world point on a screen of that size.
engine::Vec2 pixelOf(const engine::Camera& camera, engine::Vec3 p, engine::Vec2 screen);
/// A point of the screen where the thing shows under no widget, if any.
std::optional<engine::Vec2> visiblePoint(ShopPlayer& p, const engine::Object& o);
/// A finger on a thing in the 3D view, on the middle of its collision box as the main camera shows it.
bool touch(ShopPlayer& p, const engine::Object& o);
/// Taps the denominations that make up the change shown, largest first.
void giveChangeShown(ShopPlayer& p);
/// Types the card total shown ("$12.5") on the keypad and presses Enter.
void typeTotalShown(ShopPlayer& p);
/// The customer's cash or card held out over the counter, if any.
engine::Object* heldOut(ShopPlayer& p);
/// Taps into the bag every product waiting on the counter that shows: the food on its slots and the
/// animal on the display (one still jumping under a widget waits for the next look).
void bagTheCounter(ShopPlayer& p);

/// A sale as the counter screen showed it.
struct Payment {
    bool card = false;
    bool panelShown = false;  ///< the cash or card panel opened
    double total = 0;         ///< the total it showed, in dollars
};
/// Takes the cash or card held out: a touch on it, then the card total typed on the keypad, or the
/// change given with the fewest notes and Done.
Payment takePayment(ShopPlayer& p, engine::Object& money);

}  // namespace bot
