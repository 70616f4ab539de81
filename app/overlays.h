#pragma once
// What the client draws over the game on its own: the crosshair and the F1 help.
#include <imgui.h>

#include "app/gui_context.h"

namespace client {

/// A small cross at the centre of the view, dark-edged so it reads on any colour.
void drawCrosshair(ImDrawList& list, ImVec2 centre, float screenHeight);
/// The controls, in a panel in the middle of the screen.
void showHelp(const Fonts& fonts, float screenHeight);

}  // namespace client
