// The wheel battle played through the automation protocol, as a player would: from the start screen
// into the battle, fight and win, claim the prize, next level, buy a monster, merge it by dragging on
// the grid, fight and win again; and a lost battle, its coin bonus and a retry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "session_test_util.h"
#include "sim/session.h"
#include "sim/temp_dir.h"

namespace {

using sim::Json;

struct BattleDrive {
    sim::TempDir dir;
    std::unique_ptr<sim::Session> session;

    BattleDrive() {
        sim::SessionOptions options;
        options.scene = "spin_Start";
        options.dataDir = dir.path();
        session = std::make_unique<sim::Session>(options);
    }
    Json ask(const Json& request) {
        Json a = session->answer(request);
        EXPECT_TRUE(a.value("ok", false)) << request.dump() << " -> " << a.dump();
        return a;
    }
    void step(double seconds) { ask({{"cmd", "step"}, {"seconds", seconds}}); }
    std::string text(const std::string& path) { return ask({{"cmd", "text"}, {"path", path}})["text"]; }
    bool active(const std::string& path) { return ask({{"cmd", "object"}, {"path", path}})["active"]; }
    int saved(const std::string& key) {
        return ask({{"cmd", "state"}, {"op", "get"}, {"key", key}})["value"];
    }
    void click(const std::string& path) { ask({{"cmd", "click"}, {"path", path}}); }
    std::string scene() { return ask({{"cmd", "time"}})["scene"]; }
    void waitForScene(const std::string& name) {
        for (int i = 0; i < 100 && scene() != name; ++i) step(0.05);
        ASSERT_EQ(scene(), name);
    }
    /// Steps until the path is active, for at most `seconds`.
    bool waitActive(const std::string& path, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (active(path)) return true;
            step(0.25);
        }
        return active(path);
    }
    /// Where the main camera shows a world point, in screen pixels of 1920 x 1080.
    Json pixelOf(const std::string& path) {
        engine::World& world = session->world();
        engine::Camera* cam = nullptr;
        for (auto* c : world.findComponents<engine::Camera>())
            if (c->isMain) cam = c;
        engine::Object* o = world.find(path);
        if (!cam || !o) return {{"x", 0}, {"y", 0}};
        engine::Vec3 l = cam->object().inverseTransformDirection(o->position() - cam->object().position());
        float half = std::tan(cam->fieldOfView * std::numbers::pi_v<float> / 360);
        float x = (l.x / l.z / (half * 1920.f / 1080.f) + 1) * 960, y = (l.y / l.z / half + 1) * 540;
        return {{"x", x}, {"y", y}};
    }
    void pointer(const Json& at, const char* phase) {
        Json p = at;
        p["phase"] = phase;
        ask({{"cmd", "input"}, {"pointer", p}});
        step(1.0 / 30);
    }
    /// A drag with the mouse from one cell to another, over a few frames.
    void drag(const std::string& from, const std::string& to) {
        Json a = pixelOf(from), b = pixelOf(to);
        pointer(a, "began");
        for (int i = 1; i <= 4; ++i) {
            float t = static_cast<float>(i) / 4;
            pointer({{"x", a["x"].get<float>() * (1 - t) + b["x"].get<float>() * t},
                     {"y", a["y"].get<float>() * (1 - t) + b["y"].get<float>() * t}},
                    "moved");
        }
        pointer(b, "ended");
    }
    /// From the start screen into the battle, once the loading bar is full.
    void enterBattle() {
        step(3.5);
        click("StartScreen/Play");
        waitForScene("spin_GamePlay");
        step(0.2);
    }
    /// Presses a result screen's button that reloads the battle, and waits for the new one.
    void reloadBy(const std::string& button) {
        click(button);
        step(0.3);
        waitForScene("spin_GamePlay");
        step(0.3);
    }
    /// Fights the current level and waits for the win screen.
    void fightAndWin() {
        click("Screens/InGame/Fight");
        ASSERT_TRUE(waitActive("Screens/WinPanel", 60)) << "no win; log: " << ask({{"cmd", "log"}}).dump();
        EXPECT_FALSE(active("Screens/InGame"));
    }
};

TEST(BattleDrive, BuyMergeFightWinAndGoOnToTheNextLevel) {
    BattleDrive d;
    d.step(0.5);
    EXPECT_TRUE(d.active("StartScreen/LoadingBG"));
    d.step(3.0);  // two hundred steps of the bar, each at least a frame
    EXPECT_FALSE(d.active("StartScreen/LoadingBG"));
    d.click("StartScreen/Play");
    EXPECT_TRUE(d.active("StartScreen/LoadingImg"));
    d.waitForScene("spin_GamePlay");
    d.step(0.2);

    // A new squad: a monster and an archer, no coins, so nothing to buy yet.
    EXPECT_EQ(d.text("Screens/CoinsBg/Coins"), "0K");
    EXPECT_EQ(d.text("Screens/LevelText"), "Level 1");
    EXPECT_TRUE(d.active("Grid/Cadre2/Monsters/Monster1"));
    EXPECT_TRUE(d.active("Grid/Cadre12/Warriors/Warrior1"));
    EXPECT_FALSE(d.active("Screens/InGame/BuyMonster"));

    d.fightAndWin();
    int coins = d.saved("coin");
    EXPECT_GT(coins, 0);
    EXPECT_EQ(d.text("Screens/CoinsBg/Coins"), std::to_string(coins) + "K");
    d.step(1.6);
    EXPECT_TRUE(d.active("Screens/WinPanel/NoThanks"));
    d.click("Screens/WinPanel/Claim");
    EXPECT_GE(d.saved("coin"), coins * 2);
    EXPECT_FALSE(d.active("Screens/WinPanel/Claim"));
    d.reloadBy("Screens/WinPanel/Next");
    EXPECT_EQ(d.saved("level_general"), 1);
    EXPECT_EQ(d.text("Screens/LevelText"), "Level 2");

    // Buy a monster: it stands on the first empty cell and is saved at once.
    ASSERT_TRUE(d.active("Screens/InGame/BuyMonster"));
    coins = d.saved("coin");
    d.click("Screens/InGame/BuyMonster");
    d.step(0.1);
    EXPECT_EQ(d.saved("coin"), coins - 4);
    EXPECT_TRUE(d.active("Grid/Cadre0/Monsters/Monster1"));
    EXPECT_EQ(d.saved("monster_type0"), 1);

    // Drag it onto the other level-1 monster: one level-2 monster, and the notice of the new level.
    d.drag("Grid/Cadre0", "Grid/Cadre2");
    EXPECT_EQ(d.saved("monster_type0"), 0);
    EXPECT_EQ(d.saved("monster_type2"), 2);
    EXPECT_TRUE(d.active("Grid/Cadre2/Monsters/Monster2"));
    EXPECT_FALSE(d.active("Grid/Cadre0/Monsters/Monster1"));
    EXPECT_EQ(d.saved("count_monster"), 2);
    EXPECT_TRUE(d.active("Screens/NewMonsterPanel"));
    EXPECT_TRUE(d.active("Screens/NewMonsterPanel/Level2"));
    d.click("Screens/NewMonsterPanel/Close");

    d.fightAndWin();
    d.reloadBy("Screens/WinPanel/Next");
    EXPECT_EQ(d.saved("level_general"), 2);
    EXPECT_TRUE(d.active("Grid/Cadre2/Monsters/Monster2")) << "the merged squad came back";
}

TEST(BattleDrive, ALostBattlesCoinsAreMultipliedOnceByTheBonusUnderTheNeedleThenRetryTheLevel) {
    BattleDrive d;
    d.enterBattle();
    for (int level = 1; level <= 2; ++level) {
        d.fightAndWin();
        d.reloadBy("Screens/WinPanel/Next");
    }
    int before = d.saved("coin");

    // A level-2 monster and an archer against the first squad, never merged: the battle is lost.
    d.click("Screens/InGame/Fight");
    ASSERT_TRUE(d.waitActive("Screens/LosePanel", 60)) << "no loss; log: " << d.ask({{"cmd", "log"}}).dump();
    int earned = d.saved("coin") - before;
    ASSERT_GT(earned, 0) << "the archer's hits paid before the squad fell";
    EXPECT_TRUE(d.active("Screens/LosePanel/TakeBonus"));

    // The needle sweeps over the zones: the reward shown follows it through more than one factor.
    std::set<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        shown.insert(d.text("Screens/LosePanel/BonusReward"));
        d.step(0.1);
    }
    EXPECT_GE(shown.size(), 2u) << "the needle stands still";
    std::string reward = d.text("Screens/LosePanel/BonusReward");
    ASSERT_TRUE(reward.ends_with("K")) << reward;
    int factor = std::stoi(reward) / earned;
    EXPECT_EQ(std::stoi(reward), earned * factor);
    EXPECT_TRUE(factor >= 2 && factor <= 5) << reward;

    d.click("Screens/LosePanel/TakeBonus");
    EXPECT_EQ(d.saved("coin"), before + earned * factor);
    EXPECT_EQ(d.text("Screens/CoinsBg/Coins"), std::to_string(before + earned * factor) + "K");
    EXPECT_FALSE(d.active("Screens/LosePanel/TakeBonus")) << "the bonus pays once";
    d.step(0.5);
    EXPECT_EQ(d.text("Screens/LosePanel/BonusReward"), reward) << "the needle stopped where it was taken";
    d.step(0.7);
    EXPECT_FALSE(d.active("Screens/LosePanel/BonusBar"));

    d.reloadBy("Screens/LosePanel/Retry");
    EXPECT_EQ(d.saved("level_general"), 2);
    EXPECT_EQ(d.saved("coin"), before + earned * factor);
    EXPECT_EQ(d.text("Screens/CoinsBg/Coins"), std::to_string(before + earned * factor) + "K");
}

TEST(BattleDrive, ThePauseScreenLeadsToTheBattleAndTheStartScreenBackToTheShop) {
    BattleDrive d;
    d.ask({{"cmd", "load"}, {"scene", "PetShop"}});
    d.click("HUD/PauseButton");
    d.step(0.1);
    d.click("Panels/PauseScreen/WheelBattle");
    d.waitForScene("spin_Start");
    d.step(3.5);
    d.click("StartScreen/BackToShop");
    d.waitForScene("PetShop");
}

}  // namespace
