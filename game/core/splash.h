#pragma once
// The first screen of a run: after `time` seconds it shows the app-open ad and the banner (ShowAds)
// and loads the shop in the background, filling the loading bar with the load's progress. The
// splash stays over the switch until the bar is full, then goes.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/widgets.h"

namespace game {

class Splash : public engine::Component {
public:
    float time = 3;
    engine::Handle<engine::Image> loadingBar;
    engine::Event<> ShowAds;  ///< the app-open ad and the banner

    ENGINE_INSPECT(Splash, time, loadingBar)

    /// Seconds the full bar stays up over the new scene.
    static constexpr float kFullBarSeconds = 0.3f;

protected:
    void start() override;

private:
    engine::Routine Load();
};

}  // namespace game
