// The mess of a new shop in the real shop scene, cleaned as a player would: looking with the mouse axes
// and tapping or holding the button the look-ray hub shows, until the set-up tasks are done.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/logo_name_handler.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"
#include "game/stocking/scene_helpers.h"
#include "scenes/scenes.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct Shop : ::testing::Test, scenes_testing::ShopPlayer {
    game::LogoNameHandler& setup() { return *game::LogoNameHandler::instance; }
    int counted(int task) { return setup().currentTasks.at(static_cast<size_t>(task)); }
    int needed(int task) { return setup().maxTasks.at(static_cast<size_t>(task)); }

    /// The pieces of one kind of mess in the scene, shown or not.
    std::vector<engine::Object*> pieces(std::string_view kind) {
        std::vector<engine::Object*> out;
        for (auto* n : w->findComponents<game::Naming>(true))
            if (n->Tag == kind) out.push_back(&n->object());
        return out;
    }

    void cleanPiles() {
        for (engine::Object* pile : pieces("paper")) {
            lookAt(pile->position());
            tap("ActionButtons/CleanPile");
            EXPECT_FALSE(pile->activeSelf()) << pile->name();
        }
    }
    void mopFloor() {
        for (engine::Object* patch : pieces("floor")) {
            lookAt(patch->position());
            tap("ActionButtons/Mop", 0.5f);  // held until the bar fills
            EXPECT_FALSE(patch->activeSelf()) << patch->name();
        }
    }
    void binTrash() {
        for (engine::Object* bag : pieces("trash")) {
            walk({{-1.5f, 1.5f}});
            lookAt(bag->position());
            tap("ActionButtons/PickUp");
            w.run(1, kDt);  // carried to the hold point
            EXPECT_TRUE(shown("ActionButtons/BinHint"));
            walk({{3, 4.5f}});
            lookAt(at("Shop/Bin").position());
            tap("ActionButtons/Bin");
            EXPECT_FALSE(shown("ActionButtons/BinHint"));
        }
        w.run(1.5f, kDt);  // the flights into the bin
        EXPECT_TRUE(pieces("trash").empty()) << "binned trash is gone";
    }
};

TEST_F(Shop, CleaningTheMessCountsTheSetUpTasksAndStartsTheTutorial) {
    for (auto [task, kind] : {std::pair{2, "paper"}, {3, "trash"}, {4, "floor"}}) {
        EXPECT_EQ(static_cast<int>(pieces(kind).size()), needed(task))
            << "one piece per count of task " << task;
        for (engine::Object* o : pieces(kind)) EXPECT_TRUE(o->activeInHierarchy()) << o->name();
    }
    cleanPiles();
    EXPECT_EQ(counted(2), needed(2));
    mopFloor();
    EXPECT_EQ(counted(4), needed(4));
    binTrash();
    EXPECT_EQ(counted(3), needed(3));
    EXPECT_TRUE(shown("Panels/SetupTasks")) << "the fittings and the name are still to do";
    EXPECT_TRUE(shown("Panels/SetupTasks/Task2/Tick"));

    tap("Panels/SetupTasks/Task0/Buy");
    setup().Done();  // the shop is named (the name panel's own flow is played in the playthrough)
    EXPECT_FALSE(shown("Panels/SetupTasks"));
    EXPECT_EQ(at("HUD/TaskPanel/TaskText").get<engine::Text>()->text, "Open the shop computer");
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(Shop, LookingAwayOrThrowingTheTrashCountsNothing) {
    engine::Object* bag = pieces("trash").at(0);
    walk({{-1.5f, 1.5f}});
    lookAt(bag->position());
    ASSERT_TRUE(shown("ActionButtons/PickUp"));
    lookAt(at("Shop/Room/BackWall").position());
    EXPECT_FALSE(shown("ActionButtons/PickUp")) << "the button goes with the look";
    lookAt(bag->position());
    tap("ActionButtons/PickUp");
    w.run(1, kDt);
    tap("ActionButtons/Throw");
    w.run(1, kDt);
    EXPECT_EQ(counted(3), 0) << "thrown trash is not binned";
    EXPECT_FALSE(shown("ActionButtons/BinHint"));
    EXPECT_TRUE(bag->activeInHierarchy());
}

TEST_F(Shop, AFinishedGameStartsWithoutTheMess) {
    w->service<engine::Store>().setInt(game::keys::tuts, 1);
    w.restart();
    load();
    ASSERT_TRUE(find("Shop/SetupMess"));
    EXPECT_FALSE(shown("Shop/SetupMess"));
    EXPECT_FALSE(shown("Panels/SetupTasks"));
}

}  // namespace
