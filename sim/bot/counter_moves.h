#pragma once
// What a player does at the counter: a finger on a thing in the counter view, the change shown counted
// out note by note with the fewest notes, the card total shown typed on the keypad.
#include <optional>

#include "engine/render/camera.h"
#include "sim/bot/shop_player.h"

namespace bot {

/// The screen pixel (1920 x 1080, origin bottom left) where the camera sees a world point.
engine::Vec2 pixelOf(const engine::Camera& camera, engine::Vec3 p);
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

}  // namespace bot
