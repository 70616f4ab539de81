/*
 * Checks the state around a battle: the saved defaults and their keeper, the developer keys, the
 * settings panel and the loading bar. The keeper and loader tests use a bare world with just the
 * component in question, while the settings test needs the full battle fixture because closing the
 * panel acts on the controller. Effects are read from the store, from the active flags and from
 * the meter, after explicit steps where a component needs time to act.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/input/input.h"
#include "game/battle/start_screen.h"

namespace game {
namespace {

using testing::Battle;

TEST(MiniBoss_GM, FreshInstallWritesEveryKeyOnceAndASecondKeeperChangesNothing) {
    engine::testing::World w;
    // The defaults are written while the keeper is spawned: the store is read below without a
    // single step.
    w->spawn<MiniBoss_GM>("MiniBoss_GM");
    auto& store = w->service<engine::Store>();
    struct Key {
        std::string key;
        int value;
    };
    for (const Key& k : std::vector<Key>{{"level_general", 0},
                                         {"firsttime_genaral", 0},
                                         {"count_warrior", 1},
                                         {"count_monster", 1},
                                         {"coin_warrior", 4},
                                         {"coin_monster", 4},
                                         {"sound", 1},
                                         {"vibration", 1},
                                         {"First", 1}}) {
        EXPECT_TRUE(store.has(k.key)) << k.key;
        EXPECT_EQ(store.getInt(k.key), k.value) << k.key;
    }
    for (int i = 0; i < kBattleCells; ++i) {
        // A fresh board holds one monster, in cell 2, and one warrior, in cell 12, both of type 1;
        // all other cells hold 0.
        EXPECT_EQ(store.getInt("monster_type" + std::to_string(i)), i == 2 ? 1 : 0) << i;
        EXPECT_EQ(store.getInt("warrior_type" + std::to_string(i)), i == 12 ? 1 : 0) << i;
    }
    EXPECT_FALSE(store.has("coin"));

    // Both values differ from the defaults, so a second keeper that wrote them again would be
    // noticed.
    store.setInt("level_general", 3);
    store.setInt("monster_type5", 7);
    auto& second = w->spawn<MiniBoss_GM>("MiniBoss_GM");
    // Gives the second keeper a step to go away; one keeper is left, and the instance is not the
    // newcomer.
    w.step();
    EXPECT_EQ(store.getInt("level_general"), 3);
    EXPECT_EQ(store.getInt("monster_type5"), 7);
    EXPECT_NE(MiniBoss_GM::instance.get(), &second);
    EXPECT_EQ(w->findComponents<MiniBoss_GM>().size(), 1u);
}

TEST(MiniBoss_GM, DevelopmentKeysDoNothingWithoutTheDeveloperSetting) {
    engine::testing::World w;
    auto& gm = w->spawn<MiniBoss_GM>("MiniBoss_GM");
    auto& store = w->service<engine::Store>();
    store.setInt("coin", 50);
    auto& input = w->service<engine::Input>();
    // Each key is held for one step and released for one, so every press is a fresh one.
    for (const char* key : {"U", "R", "M", "N"}) {
        input.setKey(key, true);
        w.step();
        input.setKey(key, false);
        w.step();
    }
    EXPECT_EQ(store.getInt("coin"), 50);
    EXPECT_EQ(store.getInt("count_warrior"), 1);
    EXPECT_EQ(store.getInt("level_general"), 0);
    EXPECT_TRUE(store.has("firsttime_genaral"));

    // The same input now raises the level from 0 to 1, which shows that the setting held the keys
    // back and not a press that never arrived.
    gm.developerKeys = true;
    input.setKey("N", true);
    w.step();
    EXPECT_EQ(store.getInt("level_general"), 1);
}

TEST(MBG_Setting, TogglingSoundTwiceReturnsTheStoreAndPicturesAndClosingAfterTheEndKeepsTheBattleStopped) {
    Battle b;
    auto& panel = b.w->create("Settings");
    auto& setting = panel.add<MBG_Setting>();
    auto& snd = panel.createChild("Sound");
    // The order counts: the panel's pictures are found by position, child 0 for on and child 1 for
    // off.
    snd.createChild("On");
    snd.createChild("Off");
    setting.btn_snd = snd;
    setting.gamecontroller_script = *b.controller;
    b.w.step();
    EXPECT_TRUE(snd.child(0)->activeSelf());
    EXPECT_FALSE(snd.child(1)->activeSelf());

    setting.spin_Wbtn_sound();
    EXPECT_EQ(b.store().getInt("sound"), 0);
    EXPECT_FALSE(snd.child(0)->activeSelf());
    EXPECT_TRUE(snd.child(1)->activeSelf());
    setting.spin_Wbtn_sound();
    EXPECT_EQ(b.store().getInt("sound"), 1);
    EXPECT_TRUE(snd.child(0)->activeSelf());
    EXPECT_FALSE(snd.child(1)->activeSelf());

    // Stands in for the stopped battle behind an open panel; closing has to set it running again.
    b.controller->game_run = false;
    setting.spin_Wbtn_close();
    EXPECT_TRUE(b.controller->game_run) << "closing mid-battle lets it go on";
    // Closing has hidden the panel, so it is shown again before the second close.
    panel.setActive(true);
    b.controller->game_run = false;
    b.controller->battle_decided = true;
    setting.spin_Wbtn_close();
    EXPECT_FALSE(b.controller->game_run) << "a decided battle stays stopped";
    EXPECT_FALSE(panel.activeSelf());
}

TEST(levelloder, TheLoadingBarFillsInSmallStepsAndHidesItsBackdropWhenFull) {
    engine::testing::World w;
    auto& screen = w->create("Start");
    auto& loader = screen.add<levelloder>();
    loader.meter = screen.createChild("Meter").add<engine::Image>();
    auto& bg = screen.createChild("LoadingBG");
    bg.setActive(false);
    loader.loadingBG = bg;
    w.step(1, 0.01f);
    EXPECT_TRUE(bg.activeSelf());
    // Already true while the meter is still filling, so it does not mean that the bar is full.
    EXPECT_TRUE(loader.isLoaded);
    // After about one second the bar must be under way but not full; the next run brings the total
    // to about 2.2 seconds, by which time it is full and the backdrop gone.
    w.run(1.0f, 0.01f);
    EXPECT_GT(loader.meter->fillAmount(), 0.3f);
    EXPECT_LT(loader.meter->fillAmount(), 1.f);
    EXPECT_TRUE(bg.activeSelf());
    w.run(1.2f, 0.01f);
    EXPECT_FLOAT_EQ(loader.meter->fillAmount(), 1.f);
    EXPECT_FALSE(bg.activeSelf());
}

}  // namespace
}  // namespace game
