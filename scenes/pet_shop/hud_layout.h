#pragma once
// Where the HUD's pieces sit on screen, in one place: a strip along the top (money and energy on the
// left, level and dirt in the middle, clock, weekday and pause on the right), the task and goal lists
// down the left edge, the box panel under the strip's middle, messages below the crosshair, the
// player's controls bottom left and the action bar bottom right. Every piece is anchored to the edge
// or the middle it belongs to, so at 4:3 (a 1440 x 1080 canvas) and at 16:9 (1920 x 1080) nothing
// lies on anything else; the builders' own places are the defaults this pass replaces. It also gives
// the HUD its icons and the paid-order message, and shrinks panels
// that are wider than the screen.
#include <string>

#include "engine/core/component.h"

namespace scenes::pet_shop {

struct Shop;

/// Runs after every builder of the shop.
void layOutHud(Shop& shop);

/// Scales its object down (never up) so that its rectangle fits the screen's width and height with
/// a margin: a 1600-unit panel on a 4:3 screen (1440 canvas units wide) shrinks to fit.
class FitToScreen : public engine::Component {
public:
    float margin = 40;  ///< canvas units left free on each side
    ENGINE_INSPECT(FitToScreen, margin)

protected:
    void lateUpdate() override;
};

/// A message that shows for a few seconds each time `show` is called.
class TimedNotice : public engine::Component {
public:
    float seconds = 3;
    ENGINE_INSPECT(TimedNotice, seconds)

    void show(const std::string& text);

private:
    engine::Routine hideLater();
};

}  // namespace scenes::pet_shop
