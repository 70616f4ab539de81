// Objects that end themselves after a time, and the dirt that vanishes in a puff.
#include "game/stocking/lifetimes.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/test_world.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/stocking/object_detection.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

// Every kind gets a fresh world and is looked at twice, 0.05 s before its time and 0.05 s after
// it. With 0.5 s the object must still be active at 0.45 s and be gone or switched off at 0.55 s.
// Destroying and the first deactive set no time, so those rows pin their defaults of 1 s and 2 s.
TEST(Lifetimes, EachEndsItsObjectAfterItsOwnTime) {
    struct Case {
        const char* kind;
        std::function<void(engine::Object&)> add;
        float seconds;
        bool destroys;  ///< else it only switches its object off
    };
    const Case cases[] = {
        {"DestroyMe", [](engine::Object& o) { o.add<DestroyMe>().timeToDestroy = 0.5f; }, 0.5f, true},
        {"destroy", [](engine::Object& o) { o.add<destroy>().timer = 0.3f; }, 0.3f, true},
        {"Destroying", [](engine::Object& o) { o.add<Destroying>(); }, 1.f, true},
        {"deactive", [](engine::Object& o) { o.add<deactive>(); }, 2.f, false},
        {"deactive, 0.4 s", [](engine::Object& o) { o.add<deactive>().Timer = 0.4f; }, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::testing::World w;
        // A handle turns false once its object is destroyed, so it can be tested afterwards, where
        // a plain reference would dangle.
        engine::Handle<engine::Object> o;
        {
            // The inner block closes the build scope before the world runs, with the component
            // added and its time already set.
            engine::World::BuildScope scope(w.world());
            auto& made = w->create("Temporary");
            c.add(made);
            o = made;
        }
        w.run(c.seconds - 0.05f);
        ASSERT_TRUE(o) << "still there just before its time";
        EXPECT_TRUE(o->activeSelf());
        w.run(0.1f);
        if (c.destroys) {
            EXPECT_FALSE(o);
        } else {
            ASSERT_TRUE(o);
            EXPECT_FALSE(o->activeSelf());
        }
    }
}

// The popup's time is 1 s. It is shown for 0.6 s, hidden for 1 s and shown for 0.6 s again. A wait
// that went on while hidden, or that resumed with 0.4 s left, would have destroyed it by then.
TEST(Lifetimes, DestroyMeWaitsAgainEachTimeItIsShownAndCanBeEndedAtOnce) {
    engine::testing::World w;
    engine::Handle<engine::Object> o;
    DestroyMe* me = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        auto& made = w->create("Popup");
        me = &made.add<DestroyMe>();
        me->timeToDestroy = 1;
        o = made;
    }
    w.run(0.6f);
    o->setActive(false);  // hidden before its time: the wait ends with it
    w.run(1.f);
    ASSERT_TRUE(o);
    o->setActive(true);
    w.run(0.6f);
    ASSERT_TRUE(o) << "shown again, it waits its whole time again";
    me->Destroying();
    // The destruction is looked for after a step, not straight after the call. From here on `me`
    // may no longer be used, as it belonged to the destroyed object.
    w.step();
    EXPECT_FALSE(o);
}

TEST(Lifetimes, DisablerEndSwitchesItsObjectOff) {
    engine::testing::World w;
    auto& d = w.spawn<disabler>("Flash");
    w.step();
    // No step follows, so the switch-off has to happen within the call itself.
    d.End();
    EXPECT_FALSE(d.object().activeSelf());
}

/// Dirt that vanishes: the hub's puff where it lay, click 8, the set-up's dirt task counted.
struct VanishingDirt : ::testing::Test {
    // Declared before the sound manager, whose initializer already needs the world.
    engine::testing::World w;
    SoundManager& sm = testing::makeSoundManager(w.world());
    LogoNameHandler* tasks = nullptr;
    engine::Handle<engine::Object> dirt;

    VanishingDirt() {
        engine::World::BuildScope scope(w.world());
        auto& lm = w->spawn<LevelManager>("LevelManager");
        auto& hub = w->spawn<ObjectDetection>("Eye");
        hub.dirt_particles = testing::namedTemplate("DirtPuff");
        // The level manager holds the hub that owns the puff template, and is set up before the
        // dirt exists.
        lm.OD = engine::Handle<engine::Component>(&hub);
        tasks = &w->spawn<LogoNameHandler>("LogoNameHandler");
        tasks->maxTasks = {1, 1, 3};
        tasks->currentTasks = {0, 0, 0};
        // One tick for each of the three task slots set above.
        for (int i = 0; i < 3; ++i) tasks->ticks.emplace_back(w->create("Tick" + std::to_string(i)));
        auto& d = w->create("Dirt");
        d.setPosition({2, 0, 4});
        // Hidden before TimeToDie is added, so that the tests decide when its time begins.
        d.setActive(false);
        d.add<TimeToDie>();
        dirt = d;
    }
};

TEST_F(VanishingDirt, GoesInAPuffAndCountsAsCleaned) {
    w.step();
    w.run(1.f);
    ASSERT_TRUE(dirt) << "nothing happens while it is hidden";
    dirt->setActive(true);
    w.run(TimeToDie::kSeconds - 0.05f);
    ASSERT_TRUE(dirt);
    // No puff may exist while the dirt is still there. The copy is found by the template's name
    // with "(Clone)" added.
    EXPECT_EQ(w->find("DirtPuff(Clone)"), nullptr);
    w.run(0.1f);
    EXPECT_FALSE(dirt);
    engine::Object* puff = w->find("DirtPuff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->position(), (engine::Vec3{2, 0, 4}));
    EXPECT_EQ(tasks->currentTasks[LogoNameHandler::kDirtTask], 1);
    EXPECT_EQ(testing::playedClips(w).back(), "click8");
}

}  // namespace
}  // namespace game
