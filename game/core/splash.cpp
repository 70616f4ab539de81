/*
 * Runs the opening screen as one routine, launched by start, that waits, raises the ad event,
 * loads the shop and finally destroys its own object.
 */
#include "game/core/splash.h"

#include "engine/core/world.h"
#include "game/core/scene_names.h"

namespace game {

void Splash::start() {
    if (loadingBar) loadingBar->setFillAmount(0);
    startRoutine("Load", Load());
}

engine::Routine Splash::Load() {
    co_await engine::Wait{time};
    ShowAds.invoke();
    // Checked before the object is made to outlast its scene, so with no shop to load the splash
    // simply stays where it is.
    if (!world().hasScene(scene_names::PetShop)) {
        world().log().error(std::string("the splash has no scene '") + scene_names::PetShop + "' to load");
        co_return;
    }
    world().dontDestroyOnLoad(object());  // covers the switch until the bar is full
    auto load = world().loadSceneAsync(scene_names::PetShop);
    while (!load->isDone) {
        if (loadingBar) loadingBar->setFillAmount(load->progress);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the progress of the finished load, so the last value is
    // written here.
    if (loadingBar) loadingBar->setFillAmount(load->progress);
    world().setTimeScale(1);
    co_await engine::Wait{kFullBarSeconds};
    world().destroy(object());
}

}  // namespace game
