/*
 * Covers a scene switch with a panel: StartLoading shows it and starts the Loading routine, which
 * polls the load once a frame and hides the panel when it is done. The bar, moved by update,
 * follows elapsed time and not the load's real progress.
 */
#include "game/core/loading_manager.h"

#include "engine/core/world.h"
#include "game/core/persistent.h"

namespace game {

void LoadingManager::awake() { keepFirstInstance(*this, instance); }

void LoadingManager::StartLoading(const std::string& scene) {
    if (!world().hasScene(scene)) {
        world().log().error("no scene named '" + scene + "' to load");
        return;
    }
    if (fillImage) fillImage->setFillAmount(0);
    if (LoadingPanel) LoadingPanel->setActive(true);
    active = true;
    stopRoutine("Loading");
    startRoutine("Loading", Loading(scene));
}

// Takes the name by value, since the routine outlives the call and a reference could dangle.
engine::Routine LoadingManager::Loading(std::string scene) {
    auto load = world().loadSceneAsync(std::move(scene));
    while (!load->isDone) co_await engine::NextFrame{};
    if (LoadingPanel) LoadingPanel->setActive(false);
    active = false;
}

void LoadingManager::update() {
    // A loadingTime of 0 would divide by zero below. With 2 seconds, a frame of 0.5 adds 0.25 to
    // the bar.
    if (!active || !fillImage || loadingTime <= 0) return;
    fillImage->setFillAmount(fillImage->fillAmount() + world().time().deltaTime / loadingTime);
}

void startLoading(engine::World& world, const std::string& scene) {
    if (LoadingManager* loading = LoadingManager::instance.get()) {
        loading->StartLoading(scene);
        return;
    }
    world.log().error("no LoadingManager: loading '" + scene + "' without a loading screen");
    world.loadSceneAsync(scene);
}

}  // namespace game
