/*
 * Exercises the world as the owner of time, scenes and objects, along with the events and random
 * numbers that game code uses beside it. The tests build small worlds, drive them with step() or
 * scene loads and look at what survives, what runs and what is reported. Handles serve to observe
 * objects across a load, because they turn false once their object is gone. Scene builders are
 * plain callbacks that run again on each load in these tests.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/event.h"

namespace {

using engine::World;

// Counts the two kinds of update separately, since one follows scaled time and the other the
// number of frames.
struct Counter : engine::Component {
    int fixed = 0, updates = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++updates; }
};

TEST(World, FixedStepsFollowScaledTimeWithACatchUpCap) {
    engine::WorldConfig cfg;
    cfg.maxFixedSteps = 5;
    World w(cfg);
    auto& c = w.spawn<Counter>("C");
    w.step(0.0f);  // start
    // At a fixed step of 0.02 s, 0.05 s holds two steps and leaves 0.01 s for the next frame.
    w.step(0.05f);
    EXPECT_EQ(c.fixed, 2);
    w.step(0.03f);  // 0.01 left over + 0.03
    EXPECT_EQ(c.fixed, 4);
    // One second would hold about 50 fixed steps, but the cap lets 5 run, taking the count from 4
    // to 9.
    w.step(1.0f);
    EXPECT_EQ(c.fixed, 9) << "at most maxFixedSteps per frame";
    w.setTimeScale(0);
    w.step(1.0f);
    // The steps cut off by the cap are not made up in this frame either.
    EXPECT_EQ(c.fixed, 9);
    // One update for each of the five step() calls, including the one of zero length and the one
    // with time stopped.
    EXPECT_EQ(c.updates, 5);
    // Scaling affects only deltaTime: the unscaled value still reports the full second.
    EXPECT_FLOAT_EQ(w.time().deltaTime, 0.f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 1.f);
}

TEST(World, PersistentObjectsSurviveSceneLoadsAndOthersDoNot) {
    World w;
    int built = 0;
    w.registerScene("One", [&](World& world) {
        ++built;
        world.create("SceneThing");
    });
    w.loadScene("One");
    auto& keeper = w.create("Keeper");
    w.dontDestroyOnLoad(keeper);
    // Taken before the reload, because a plain pointer could not tell afterwards whether its
    // object still exists.
    engine::Handle<engine::Object> keep(keeper), thing(w.find("SceneThing"));
    ASSERT_TRUE(thing);
    w.loadScene("One");  // a reload of the active scene
    // Loading the scene that is already active builds it again instead of doing nothing, and
    // outside a step it takes effect at once.
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(thing);
    // The old object is gone, and this one comes from the second run of the builder.
    EXPECT_NE(w.find("SceneThing"), nullptr);
    EXPECT_EQ(w.activeScene(), "One");
}

TEST(World, AsyncLoadReportsProgressAndSwitchesAtFrameEnd) {
    engine::WorldConfig cfg;
    cfg.sceneLoadFrames = 3;
    World w(cfg);
    w.registerScene("A", [](World& world) { world.create("InA"); });
    w.registerScene("B", [](World& world) { world.create("InB"); });
    w.loadScene("A");
    auto load = w.loadSceneAsync("B");
    std::vector<float> progress;
    // The old scene must stay in place before each step until the load is done, so a loading
    // screen inside it can keep running.
    while (!load->isDone) {
        EXPECT_NE(w.find("InA"), nullptr);
        w.step(0.02f);
        progress.push_back(load->progress);
    }
    // A loading screen reading the progress each frame sees it stop at 0.9 before the switch.
    ASSERT_EQ(progress.size(), 4u);
    // The three load frames share the first 0.9, which is 0.3 each. The switch takes a fourth
    // frame and brings progress to 1.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[3], 1.f);
    EXPECT_EQ(w.find("InA"), nullptr);
    EXPECT_NE(w.find("InB"), nullptr);
}

// A sound player kept from under a "Managers" object: its siblings (the ledger) stay scene objects,
// so a reload builds one ledger, not a second one beside the kept copy.
TEST(World, KeepingAChildMovesItToTheRootAndKeepsOnlyIt) {
    World w;
    engine::CaptureSink log(w.log());
    w.registerScene("Shop", [](World& world) {
        auto& managers = world.create("Managers");
        managers.setPosition({1, 2, 3});
        managers.createChild("Ledger");
        managers.createChild("SoundPlayer").setLocalPosition({1, 0, 0});
    });
    w.loadScene("Shop");
    engine::Object& player = *w.find("Managers/SoundPlayer");
    engine::Handle<engine::Object> kept(player);
    w.dontDestroyOnLoad(player);
    EXPECT_EQ(player.parent(), nullptr);
    // Parent position (1,2,3) plus local position (1,0,0) gives (2,2,3), which becomes the
    // player's own position at the root.
    EXPECT_EQ(player.position(), (engine::Vec3{2, 2, 3})) << "keeps its world pose";
    // One warning must name both the child and the parent it left, since the move changes the
    // hierarchy the scene set up.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("'SoundPlayer'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("'Managers'"), std::string::npos) << log.lines()[0].text;

    w.loadScene("Shop");
    EXPECT_TRUE(kept);
    int ledgers = 0;
    // Adds one for each object with that name. Keeping the whole parent would have left the old
    // ledger beside the new one and given 2.
    w.forEachObject([&ledgers](engine::Object& o) { ledgers += o.name() == "Ledger"; });
    EXPECT_EQ(ledgers, 1);
}

TEST(World, UnknownSceneIsAnErrorAndNothingChanges) {
    World w;
    engine::CaptureSink log(w.log());
    w.registerScene("A", [](World& world) { world.create("InA"); });
    w.loadScene("A");
    w.loadScene("Nope");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Nope"));
    // The failed load must leave the current scene active, so a misspelled name does not empty the
    // world.
    EXPECT_EQ(w.activeScene(), "A");
}

TEST(World, FindsByTagNameAndPathAmongActiveObjects) {
    World w;
    auto& canvas = w.create("Canvas");
    auto& hud = canvas.createChild("HUD");
    auto& cash = hud.createChild("Cash");
    cash.setTag("Money");
    auto& hidden = w.create("Hidden");
    hidden.setTag("Money");
    // Carries the same tag as cash but is inactive, so both tag searches and the search by name
    // must pass it over.
    hidden.setActive(false);
    EXPECT_EQ(w.find("Canvas/HUD/Cash"), &cash);
    // A name without slashes also finds an object deep in the hierarchy, not just one at the root.
    EXPECT_EQ(w.find("Cash"), &cash);
    EXPECT_EQ(w.findWithTag("Money"), &cash);
    EXPECT_EQ(w.findAllWithTag("Money").size(), 1u);
    EXPECT_EQ(w.find("Hidden"), nullptr);
    EXPECT_EQ(cash.path(), "Canvas/HUD/Cash");
}

TEST(Event, InvokesInOrderAndSkipsDestroyedTargets) {
    World w;
    struct Target : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    auto& t = w.spawn<Target>("T");
    auto& gone = w.spawn<Target>("Gone");
    engine::Event<> click;
    std::vector<int> order;
    click.addListener([&] { order.push_back(1); });
    // Bound through a handle rather than a pointer, so the event can tell at invoke time whether
    // the component still exists.
    click.addListener(engine::handleOf(t), &Target::Hit);
    click.addListener(engine::handleOf(gone), &Target::Hit);
    click.addListener([&] { order.push_back(2); });
    w.destroy(gone.object());
    click.invoke();
    // The destroyed target between the two lambdas is skipped without stopping the listeners after
    // it.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.hits, 1);
    click.removeAllListeners();
    click.invoke();
    EXPECT_EQ(t.hits, 1);
}

TEST(Random, SameSeedSameSequenceAndBoundsAsNamed) {
    engine::Random a(7), b(7);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int x = a.rangeInclusive(1, 4);
        EXPECT_EQ(x, b.rangeInclusive(1, 4));
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 4);
        sawMax |= x == 4;
        int y = a.rangeExclusive(0, 3);
        // The result is not needed, but the draw is: both generators must make the same calls to
        // stay in step for the next comparison.
        b.rangeExclusive(0, 3);
        EXPECT_LT(y, 3);
    }
    // Shows that the upper bound can really be drawn. In 2000 draws from 1 to 4, missing it by
    // chance is practically impossible.
    EXPECT_TRUE(sawMax);
    // An empty range gives 0, so a caller must check for an empty list before using the result as
    // an index.
    EXPECT_EQ(a.indexBelow(0), 0);
}

TEST(Random, DrawsWithoutRepeatsUntilEveryIndexIsUsed) {
    engine::Random r(3);
    std::vector<int> used;
    // Each draw adds its index to used, which both records the result and rules it out for later
    // draws.
    for (int i = 0; i < 5; ++i) EXPECT_GE(r.indexBelowUnused(5, used), 0);
    std::vector<int> sorted = used;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.indexBelowUnused(5, used), -1);  // none left: no endless redraw
    EXPECT_EQ(used.size(), 5u);
    std::vector<int> none;
    EXPECT_EQ(r.indexBelowUnused(0, none), -1);
}

TEST(World, FocusChangesReachActiveComponents) {
    World w;
    struct Focus : engine::Component {
        std::vector<bool> seen;
        void onApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto& f = w.spawn<Focus>("F");
    w.setFocus(false);
    w.setFocus(true);
    // Both changes arrive during the setFocus calls, with no step in between, and in the order
    // they were made.
    EXPECT_EQ(f.seen, (std::vector<bool>{false, true}));
}

}  // namespace
