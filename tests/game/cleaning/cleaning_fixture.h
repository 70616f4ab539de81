/*
 * Builds the shop in which the cleaning tests run, with its references wired before the components
 * wake. The saved stage is written first, then the controller, the objective list and the spawner
 * are created and linked to shared widgets. Tests step the world once, request a wave, and then
 * look up the spawned pieces and footprints through the helpers. Those lookups search the whole
 * world on each call, so they also find objects a test made itself and leave out destroyed ones.
 */
#pragma once
// A shop reduced to what cleaning needs: the game controller with the cleaning progress widgets, the
// objective list on its ObjectivePanel, and the mess spawner with its dirt bar, spots and templates.
#include <string>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/cleaning/place_dirt_after_sometime.h"
#include "game/core/game_manager.h"
#include "game/core/objective_manager.h"
#include "game/core/saved_keys.h"

namespace game::testing {

// The robber flag is captured by value because the template builds its objects long after this
// call has returned.
inline engine::Template garbage(bool robber = false) {
    return engine::Template("Garbage", [robber](engine::Object& o) {
        auto& c = o.add<ObjCleanFun>();
        c.isGarbage = true;
        c.isRobber = robber;
    });
}

// Each footprint names itself as the object to clean, so cleaning one leaves its neighbours alone.
inline engine::Template footprint() {
    return engine::Template("Dirty FootPrint",
                            [](engine::Object& o) { o.add<GenericAction>().CleanObj = o; });
}

struct CleaningShop {
    engine::testing::World w;
    GameManager* gm = nullptr;
    ObjectiveManager* list = nullptr;
    PlaceDirtAfterSometime* spawner = nullptr;

    explicit CleaningShop(int spots = 8, int stage = 1) {
        // Saved before the managers exist, so that whatever they read on waking is already the
        // chosen stage.
        w->service<engine::Store>().setInt(keys::Level, stage);
        // Lives until the constructor ends; without it components would wake while later fields
        // are still unset.
        engine::World::BuildScope scope(w.world());
        gm = &w->spawn<GameManager>("GameManager");
        gm->progressBar = w->create("Progress").add<engine::Image>();
        gm->percentageText = w->create("Percent").add<engine::Text>();
        gm->PlayerInterActBtn = w->create("Use");
        auto& objectives = w->create("Objectives");
        list = &objectives.add<ObjectiveManager>();
        list->objectivesText = objectives.createChild("Text").add<engine::Text>();
        // The list is indexed by stage number, so stages 0 to 2 need three entries.
        for (int s = 0; s <= 2; ++s)
            list->levelObjectivesList.push_back({"Stage", {"Paper", "Garbage", "Footprints", "Other"}, {}});
        gm->ObjectivePanel = objectives;
        auto& plane = w->create("GarbagePlaner");
        plane.setPosition({0, 0, 6});
        // The plane the garbage is scattered on also carries the spawner, and both the controller
        // and the spawner refer to it.
        gm->GarbagePlaner = plane;
        spawner = &plane.add<PlaceDirtAfterSometime>();
        spawner->GarbagePlaner = plane;
        spawner->GarbagePrefabs = {garbage()};
        spawner->DirtyFoorPrint = footprint();
        for (int i = 0; i < spots; ++i) {
            auto& spot = w->create("Spot" + std::to_string(i));
            // Spots lie one unit apart along x at z = 2, away from the centre of the plane at z =
            // 6.
            spot.setPosition({static_cast<float>(i), 0, 2});
            spawner->spawnPoints.emplace_back(spot);
        }
        spawner->ProgressBar = w->create("DirtBar").add<engine::Image>();
        spawner->DirtLevelBg = w->create("DirtPanel");
    }

    std::vector<ObjCleanFun*> garbagePieces() { return w->findComponents<ObjCleanFun>(); }
    std::vector<GenericAction*> footprints() { return w->findComponents<GenericAction>(); }
    float bar() { return spawner->ProgressBar->fillAmount(); }
    // Index 0 is paper, 1 garbage and 2 footprints. It reads the entry of stage 1 whatever stage
    // was passed in, so it suits shops built with the default stage.
    bool objectiveDone(int i) {
        return list->levelObjectivesList[1].completedObjectives[static_cast<size_t>(i)];
    }
    /// One wave, from the request to its bar animations' end.
    void wave() {
        spawner->OnBtn();
        // Covers the spawner's own delay, even when a test changes it, plus the time the bar needs
        // to fill.
        w.run(spawner->delayBeforeSpawn + 1.2f);
    }
};

}  // namespace game::testing
