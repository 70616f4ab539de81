#pragma once
// A bar that fills from its start to its end fill over a time each time it is shown, and returns to its
// start fill when hidden.
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class FillImageScript : public engine::Component {
public:
    engine::Handle<engine::Image> fillImage;
    float fillTime = 2;  ///< 0 or less fills at once
    float startFillAmount = 0;
    float endFillAmount = 1;  ///< below the start fill empties the bar instead
    float delayBeforeStart = 0;

    ENGINE_INSPECT(FillImageScript, fillImage, fillTime, startFillAmount, endFillAmount, delayBeforeStart)

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine filling();
    void show(float t);
};

}  // namespace game
