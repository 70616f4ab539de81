/*
 * Drives an image's fill from a routine that starts afresh whenever the component is enabled.
 */
#include "game/core/fill_image_script.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void FillImageScript::onEnable() {
    stopRoutine("filling");
    if (!fillImage) {
        world().log().error("FillImageScript on '" + object().name() + "' has no fill image");
        return;
    }
    show(0);  // a bar waiting out its delay shows its start, not its last fill
    startRoutine("filling", filling());
}

void FillImageScript::onDisable() {
    stopRoutine("filling");
    show(0);
}

void FillImageScript::show(float t) {
    if (fillImage)
        fillImage->setFillAmount(startFillAmount +
                                 std::clamp(t, 0.f, 1.f) * (endFillAmount - startFillAmount));
}

engine::Routine FillImageScript::filling() {
    co_await engine::Wait{delayBeforeStart};
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame{};
        // With fillTime 2, a frame of 0.5 seconds adds 0.25, so four such frames fill the bar. A
        // fillTime of 0 or less jumps to 1, which also avoids dividing by zero.
        t = fillTime > 0 ? t + world().time().deltaTime / fillTime : 1;
        show(t);
    }
}

}  // namespace game
