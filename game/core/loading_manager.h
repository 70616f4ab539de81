#pragma once
// The second menu's loading screen, kept for the whole run so it covers the scene switch: a panel
// whose bar fills over loadingTime seconds while the next scene loads.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class LoadingManager : public engine::Component {
public:
    inline static engine::Handle<LoadingManager> instance;
    engine::Handle<engine::Object> LoadingPanel;
    float loadingTime = 2;
    engine::Handle<engine::Image> fillImage;

    ENGINE_INSPECT(LoadingManager, LoadingPanel, loadingTime, fillImage, active)
    ENGINE_METHODS(LoadingManager, StartLoading)

    void StartLoading(const std::string& scene);

protected:
    void awake() override;
    void update() override;

private:
    engine::Routine Loading(std::string scene);
    bool active = false;
};

/// Loads `scene` through the run's loading screen, or directly (with an error) when there is none.
void startLoading(engine::World& world, const std::string& scene);

}  // namespace game
