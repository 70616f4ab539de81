/*
 * Exercises the shop's central controller, from item lookup, settings and icons to the stage
 * change, the reward, the door and the customer spawn runs. A test builds the controller through
 * makeCatalog, fills the public fields and saved keys it reads, then calls it directly or lets
 * game time pass and looks at objects, store and log. Saved settings have to be in place before
 * the first frame, which fills in the missing ones. The spawn tests share one fixture, where a
 * saved Level of 3 fixes the run size and a stop flag on the controller carries over from one run
 * to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/sky.h"
#include "game/core/currency_manager.h"
#include "game/core/interactable_door.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::item;
using testing::makeCatalog;
using testing::store;

TEST(GameManager, GetImageIndexFindsTheFirstPlacedName) {
    engine::testing::World w;
    // "Puppy" is listed twice with different prices, so index 0 rather than 2 shows that the first
    // match wins.
    auto& gm = makeCatalog(w.world(), {item("Puppy", 120), item("Goldfish", 8), item("Puppy", 1)});
    struct Case {
        const char* name;
        int index;
    };
    // Names must match exactly: "puppy" in lower case and the empty name both give -1.
    const Case cases[] = {{"Puppy", 0}, {"Goldfish", 1}, {"", -1}, {"Parrot", -1}, {"puppy", -1}};
    for (const Case& c : cases) EXPECT_EQ(gm.GetImageIndex(c.name), c.index) << '"' << c.name << '"';
    // The result points at the entry inside AllItemData, not at a copy; an unknown name gives
    // null.
    EXPECT_EQ(gm.findByDeliveryName("Goldfish"), &gm.AllItemData[1]);
    EXPECT_EQ(gm.findByDeliveryName("Nope"), nullptr);
}

TEST(GameManager, SoundHanleSwitchesOnlyOnItsFourExactTexts) {
    // The flags are the expected visibility of icons 0 and 1 in each pair. "soundOn" hides sound
    // icon 0 and leaves icon 1, "soundOff" does the reverse, and neither touches the music pair.
    // "SoundOn" and "musicoff" differ in case alone and change nothing.
    struct Case {
        const char* name;
        bool sound0, sound1, music0, music1;
    };
    // Icons start all shown, so every change is visible.
    const Case cases[] = {
        {"soundOn", false, true, true, true}, {"soundOff", true, false, true, true},
        {"MusicOn", true, true, false, true}, {"MusicOff", true, true, true, false},
        {"SoundOn", true, true, true, true},  {"musicoff", true, true, true, true},
        {"", true, true, true, true},
    };
    for (const Case& c : cases) {
        engine::testing::World w;
        auto& gm = makeCatalog(w.world(), {});
        for (const char* n : {"Sound0", "Sound1"}) gm.SoundOnOff.push_back(w->create(n));
        for (const char* n : {"Music0", "Music1"}) gm.MusicOnOff.push_back(w->create(n));
        gm.SoundHanle(c.name);
        EXPECT_EQ(gm.SoundOnOff[0]->activeSelf(), c.sound0) << c.name;
        EXPECT_EQ(gm.SoundOnOff[1]->activeSelf(), c.sound1) << c.name;
        EXPECT_EQ(gm.MusicOnOff[0]->activeSelf(), c.music0) << c.name;
        EXPECT_EQ(gm.MusicOnOff[1]->activeSelf(), c.music1) << c.name;
    }
}

TEST(GameManager, SoundHanleWithoutTwoIconsIsAnError) {
    engine::testing::World w;
    auto& gm = makeCatalog(w.world(), {});
    // With one icon the switch must log the error and leave that icon as it was, without reaching
    // for a second one.
    gm.SoundOnOff.push_back(w->create("OnlyOne"));
    gm.SoundHanle("soundOff");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "SoundOnOff needs two icons"));
    EXPECT_TRUE(gm.SoundOnOff[0]->activeSelf());
}

TEST(GameManager, DefaultSettingsFillOnlyWhatIsMissing) {
    struct Case {
        int sound, music;  // -1: not saved
        int wantSound, wantMusic;
    };
    // The row {0, -1, 0, 0} keeps the saved sound of 0 and fills in music as 0; {-1, 1, 1, 1}
    // fills in sound as 1 and keeps the saved music.
    const Case cases[] = {{-1, -1, 1, 0}, {0, -1, 0, 0}, {-1, 1, 1, 1}, {0, 1, 0, 1}};
    for (const Case& c : cases) {
        engine::testing::World w;
        if (c.sound >= 0) store(w).setInt(keys::Sound, c.sound);
        if (c.music >= 0) store(w).setInt(keys::Music, c.music);
        // Starts at half speed so that the first frame visibly puts the time scale back to 1.
        w->setTimeScale(0.5f);
        makeCatalog(w.world(), {});
        w.step();
        EXPECT_EQ(store(w).getInt(keys::Sound, -1), c.wantSound);
        EXPECT_EQ(store(w).getInt(keys::Music, -1), c.wantMusic);
        EXPECT_FLOAT_EQ(w->time().timeScale, 1.f);
    }
}

TEST(GameManager, TheSettingsSliderDrivesTheLookSensitivityEveryFrame) {
    engine::testing::World w;
    auto& gm = makeCatalog(w.world(), {});
    auto& player = w.spawn<PlayerController>("Player");
    player.locked = true;
    gm.Player = player.object();
    auto& slider = w.spawn<engine::Slider>("SensitivitySlider");
    // Both values used below, 2.5 and 4, lie inside this range.
    slider.setRange(0.1f, 5);
    slider.setValue(2.5f);
    gm.SenstivitySlider = slider;
    w.step();
    EXPECT_FLOAT_EQ(player.mouseSensetivity, 2.5f);
    slider.setValue(4);
    w.step();
    EXPECT_FLOAT_EQ(player.mouseSensetivity, 4.f) << "the slider is read again on the next frame";
}

TEST(GameManager, TheSkyTurnsSevenTenthsOfADegreePerSecondOfGameTime) {
    engine::testing::World w;
    makeCatalog(w.world(), {});
    // Ten seconds at 0.7 degrees give 7. The next five run at time scale 0 and must add nothing;
    // if real time counted, the angle would reach 10.5.
    w.run(10.f);
    w->setTimeScale(0);
    w.run(5.f);
    EXPECT_NEAR(w->service<engine::Sky>().material->getFloat("_Rotation"), 7.f, 0.02f);
}

TEST(GameManager, FunNextBtnRaisesTheStageAndRestartsTheScene) {
    engine::testing::World w;
    int builds = 0;
    // The callback runs on each load of the scene, so the counter shows when the reload really
    // happens.
    w->registerScene("PetShop", [&](engine::World& world) {
        ++builds;
        makeCatalog(world, {});
    });
    w->loadScene("PetShop");
    w.step();
    // The controller is made inside the scene callback, so the test reaches it through the static
    // instance.
    GameManager::instance->FunNextBtn();
    // The new stage is saved during the call, well before the delayed reload, so the rebuilt scene
    // can read it.
    EXPECT_EQ(store(w).getInt(keys::Level), 1) << "a missing Level counts as 0";
    const auto& lines = w.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.text == "1";
    })) << "the new stage is written to the log";
    w.run(1.7f);
    EXPECT_EQ(builds, 1) << "the reload waits 1.8 seconds";
    // 1.7 + 0.3 = 2.0 seconds in total, past the 1.8 second wait.
    w.run(0.3f);
    EXPECT_EQ(builds, 2);
}

TEST(GameManager, RewardPanelIsOfferedOnceAndTheRewardPaysTheWallet) {
    engine::testing::World w;
    auto& wallet = w.spawn<CurrencyManager>("Wallet");
    auto& gm = makeCatalog(w.world(), {});
    gm.Level5StartPanel = w->create("Start");
    auto& reward = w->create("Reward");
    reward.setActive(false);
    gm.Level5RewardPanel = reward;
    auto& cashIn = w->create("CashIn");
    cashIn.setActive(false);
    gm.CashIn = cashIn.add<engine::ParticleEffect>();
    w.step();
    gm.SetRewardPanelPref();
    EXPECT_TRUE(reward.activeSelf());
    EXPECT_FALSE(gm.Level5StartPanel->activeSelf());
    // Shown again by hand so that a second offer, which would hide it, could be noticed.
    gm.Level5StartPanel->setActive(true);
    gm.SetRewardPanelPref();  // "RewardPanel" is 1 now
    EXPECT_TRUE(gm.Level5StartPanel->activeSelf());

    gm.AddReward();
    EXPECT_FALSE(reward.activeSelf());
    // The reward is 5000 on top of the starting 100.
    EXPECT_EQ(wallet.currentCurrency, 5100);
    EXPECT_TRUE(cashIn.activeSelf());
    EXPECT_TRUE(gm.CashIn->isPlaying());
    // Slightly more than a second, to leave room for the frame on which the effect is switched
    // off.
    w.run(1.02f);
    EXPECT_FALSE(cashIn.activeSelf()) << "the cash flows for a second";
}

TEST(GameManager, ShowForAMomentRestartsItsSecondAndAHalf) {
    engine::testing::World w;
    auto& gm = makeCatalog(w.world(), {});
    auto& note = w->create("Note");
    note.setActive(false);
    // Counted from this call, the second call comes at 1.0 s. At 2.0 s the note is still up
    // although the first period would have ended at 1.5 s, and at 2.52 s it is gone, just after
    // the new end at 2.5 s.
    gm.EnableDisableforSomtime(note);
    EXPECT_TRUE(note.activeSelf());
    w.run(1.f);
    gm.EnableDisableforSomtime(note);  // shown again: the 1.5 seconds start over
    w.run(1.f);
    EXPECT_TRUE(note.activeSelf());
    w.run(0.52f);
    EXPECT_FALSE(note.activeSelf());
}

// ---- the shop's door and the customer spawn run ----

struct FakeDoor : InteractableDoor {
    std::vector<int> sides;
    // Records the side of each call in place of the base class's behaviour, so tests can check
    // both the number and the order of door calls.
    void InteractDoor(int side) override { sides.push_back(side); }
};

// The world must be declared before the controller reference: members are initialised in
// declaration order, and makeCatalog needs the finished world.
struct SpawnShop {
    engine::testing::World w;
    GameManager& gm = makeCatalog(w.world(), {});
    FakeDoor* door = nullptr;

    // The number of templates and the number of start positions are separate limits on a run, so
    // tests set them independently. The seed goes to the world, which makes a failing random draw
    // repeatable.
    SpawnShop(int templates, std::vector<float> starts, uint64_t seed = 1) : w(seed) {
        for (int i = 0; i < templates; ++i)
            gm.Customer.push_back(testing::namedTemplate("Customer" + std::to_string(i)));
        gm.startingPosValue = std::move(starts);
        gm.spawnDelay = 1;
        auto& route = w.spawn<engine::Route>("Route");
        route.points = {{-30, 0, -4}, {30, 0, -4}};
        gm.cutomerRoute = route;
        auto& frame = w->create("DoorFrame");
        door = &frame.add<FakeDoor>();
        // The list holds the leaf while the door component sits on its parent frame, so the
        // controller has to look above the listed object to find it.
        gm.PetShopDoor.push_back(frame.createChild("Leaf"));
        for (const char* n : {"OpenSign"}) gm.OpenPlate.push_back(w->create(n));
        for (const char* n : {"ClosedSign"}) gm.ClosePlate.push_back(w->create(n));
        // Lets start-up finish; the tests save their Level after this, before they start a run.
        w.step();
    }
    // Looks at root objects whose name begins with "Customer". The templates carry the same prefix
    // but are not roots, so a shop that has spawned nobody gives an empty list.
    std::vector<engine::Object*> customers() {
        std::vector<engine::Object*> out;
        for (engine::Object* r : w->roots())
            if (r->name().rfind("Customer", 0) == 0) out.push_back(r);
        return out;
    }
};

TEST(GameManager, AtStageThreeEverySpawnRunMakesThreeDistinctCustomers) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Five templates and five different starts leave room for a repeated draw, and twenty
        // seeds give it many chances to show up.
        SpawnShop shop(5, {0.f, 0.1f, 0.2f, 0.3f, 0.4f}, seed);
        store(shop.w).setInt(keys::Level, 3);
        shop.gm.EnableCustomer();
        shop.w.run(4.f);
        auto made = shop.customers();
        ASSERT_EQ(made.size(), 3u) << "seed " << seed;
        // Sets merge duplicates, so a size of 3 means that no template and no start was used
        // twice.
        std::set<std::string> names;
        std::set<float> starts;
        for (engine::Object* c : made) {
            names.insert(c->name());
            auto* f = c->get<engine::PathFollower>();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->speed, 3.f);
            // The route runs from x = -30 to x = 30 in a straight line, hence 60.
            EXPECT_EQ(f->path.length(), 60.f) << "the customer walks the street route";
            starts.insert(f->startFraction);
        }
        EXPECT_EQ(names.size(), 3u) << "seed " << seed;
        EXPECT_EQ(starts.size(), 3u) << "seed " << seed;
        EXPECT_EQ(shop.gm.minCustomers, 3);
        EXPECT_EQ(shop.gm.maxCustomers, 3);
    }
}

TEST(GameManager, SpawnRunNeverDrawsMoreCustomersThanTemplatesAndStarts) {
    struct Case {
        int templates;
        int starts;
        size_t spawned;
    };
    // A run of 3 is cut to the smallest of 3, the templates and the starts: min(3, 2, 5) = 2,
    // min(3, 5, 1) = 1 and min(3, 0, 3) = 0. Each row falls short of 3, so each one must also log
    // the error.
    const Case cases[] = {{2, 5, 2}, {5, 1, 1}, {0, 3, 0}};
    for (const Case& c : cases) {
        // All starts share the value 0.5 yet count as separate places: the first case still spawns
        // two customers.
        SpawnShop shop(c.templates, std::vector<float>(static_cast<size_t>(c.starts), 0.5f));
        store(shop.w).setInt(keys::Level, 3);  // forces runs of 3
        shop.gm.EnableCustomer();
        shop.w.run(5.f);
        EXPECT_EQ(shop.customers().size(), c.spawned)
            << c.templates << " templates, " << c.starts << " starts";
        EXPECT_TRUE(shop.w.log().contains(engine::LogLevel::Error, "exceeds the"));
    }
}

TEST(GameManager, AStopRequestEndsTheNextRunThatChecksIt) {
    SpawnShop shop(3, {0.f, 0.5f, 1.f});
    store(shop.w).setInt(keys::Level, 3);
    shop.gm.StopSpawningCustomers();  // no run is active: the flag stays set
    EXPECT_TRUE(shop.w.log().contains(engine::LogLevel::Info, "StopSpawningCustomers"));
    shop.gm.EnableCustomer();
    shop.w.run(4.f);
    EXPECT_TRUE(shop.customers().empty()) << "the run ends before its first customer";
    EXPECT_FALSE(shop.gm.stopSpawnRequested);

    // The run that was stopped also cleared the flag, so this one begins normally. Half a second
    // is inside the 1 second spawn delay, so exactly one customer is out when the stop request
    // comes.
    shop.gm.EnableCustomer();
    shop.w.run(0.5f);  // the first customer is out, the run waits
    shop.gm.StopSpawningCustomers();
    shop.w.run(4.f);
    EXPECT_EQ(shop.customers().size(), 1u) << "a waiting run notices the flag before its next customer";
}

TEST(GameManager, OpeningTheShopTwiceTogglesTheDoorTwiceAndRunsTwoSpawnRuns) {
    SpawnShop shop(6, {0.f, 0.2f, 0.4f, 0.6f, 0.8f, 1.f});
    store(shop.w).setInt(keys::Level, 3);
    // Opening does not check whether the shop is already open. Each call works the door with side
    // 1 and starts its own run, so two runs of 3 give 6 customers, for which the fixture has six
    // templates and six starts.
    shop.gm.OPenCloseShopTag(true);
    shop.gm.OPenCloseShopTag(true);
    EXPECT_EQ(shop.door->sides, (std::vector<int>{1, 1}));
    EXPECT_TRUE(shop.gm.OpenPlate[0]->activeSelf());
    EXPECT_FALSE(shop.gm.ClosePlate[0]->activeSelf());
    shop.w.run(4.f);
    EXPECT_EQ(shop.customers().size(), 6u);

    shop.gm.OPenCloseShopTag(false);
    EXPECT_FALSE(shop.gm.OpenPlate[0]->activeSelf());
    EXPECT_TRUE(shop.gm.ClosePlate[0]->activeSelf());
    EXPECT_TRUE(shop.gm.stopSpawnRequested);
    // Closing works the door once more, after the two openings.
    EXPECT_EQ(shop.door->sides.size(), 3u);
}

TEST(GameManager, ADoorlessShopLogsAndStillOpens) {
    SpawnShop shop(3, {0.f, 0.5f, 1.f});
    // With no door listed the error is logged, but the plates must still switch.
    shop.gm.PetShopDoor.clear();
    shop.gm.OPenCloseShopTag(true);
    EXPECT_TRUE(shop.w.log().contains(engine::LogLevel::Error, "PetShopDoor"));
    EXPECT_TRUE(shop.gm.OpenPlate[0]->activeSelf());
}

}  // namespace
}  // namespace game
