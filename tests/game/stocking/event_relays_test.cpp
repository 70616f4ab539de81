// The scene's event relays: trigger relays answer only the player's body; the others relay their
// object's enabling, first frame, button presses and the end of its timeline.
#include "game/stocking/event_relays.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/timeline.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"

namespace game {
namespace {

// Ten units apart, while the volume reaches 1 unit from its centre and a body 0.25 along x, so a
// body at kAway cannot touch the volume.
constexpr engine::Vec3 kAway{0, 0, 0}, kInside{10, 0, 0};

/// A volume at kInside and two bodies that walk in and out of it: the player and a customer.
struct Volume {
    engine::testing::World w;
    engine::Object* volume = nullptr;
    engine::Object* player = nullptr;
    engine::Object* customer = nullptr;
    // Counted up by the listeners that a test attaches to its relay; the volume itself does not
    // touch them.
    int enters = 0, exits = 0;

    // Leaves the volume without a relay, so each test adds the one it is about in a build scope of
    // its own. Both bodies start at the origin, outside the volume.
    Volume() {
        engine::World::BuildScope scope(w.world());
        volume = &w->create("Volume");
        volume->setPosition(kInside);
        auto& box = volume->add<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        player = &body("Player");
        customer = &body("Customer");
    }
    // The two bodies differ in tag and name but not in shape or physics, so a relay that answers
    // one and not the other must be telling them apart by that. They are kinematic because walk
    // places them directly and no force should move them.
    engine::Object& body(const std::string& tag) {
        auto& o = w->create(tag + "Body");
        o.setTag(tag);
        o.add<engine::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
        o.add<engine::RigidBody>().isKinematic = true;
        return o;
    }
    // The body jumps to its place instead of travelling there. The two frames let the physics
    // notice the changed overlap and the relay fire before the caller checks its counters.
    void walk(engine::Object& who, engine::Vec3 to) {
        who.setPosition(to);
        w.step(2);
    }
};

// The customer goes in and out before the player does, so a relay that answers any body fails
// before the player's counts are looked at. Relays with one event expect 0 exits, and the enter
// count is read again after leaving, to catch a relay that fires in both directions.
TEST(TriggerRelays, AnswerThePlayerWalkingInAndOutAndNobodyElse) {
    struct Case {
        const char* relay;
        std::function<void(Volume&)> add;
        int entersAfterIn, exitsAfterOut;
    };
    // The listener holds a reference to the counter, so the counter has to live as long as the
    // relay. Both belong to the same Volume, which is made afresh for each case and starts at
    // zero.
    auto count = [](engine::Event<>& e, int& n) { e.addListener([&n] { ++n; }); };
    const Case cases[] = {
        {"OnTriggerInvoke",
         [&](Volume& v) { count(v.volume->add<OnTriggerInvoke>().triggerInvoke, v.enters); }, 1, 0},
        {"OnTriggerForSale", [&](Volume& v) { count(v.volume->add<OnTriggerForSale>().eve, v.enters); }, 1,
         0},
        {"ColliderTriggerEvents",
         [&](Volume& v) {
             auto& r = v.volume->add<ColliderTriggerEvents>();
             count(r.OnEnter, v.enters);
             count(r.OnExit, v.exits);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        Volume v;
        {
            engine::World::BuildScope scope(v.w.world());
            c.add(v);
        }
        v.w.step();
        v.walk(*v.customer, kInside);
        v.walk(*v.customer, kAway);
        EXPECT_EQ(v.enters + v.exits, 0) << "a customer's body fires nothing";
        v.walk(*v.player, kInside);
        EXPECT_EQ(v.enters, c.entersAfterIn);
        EXPECT_EQ(v.exits, 0);
        v.walk(*v.player, kAway);
        EXPECT_EQ(v.enters, c.entersAfterIn) << "leaving is no second entry";
        EXPECT_EQ(v.exits, c.exitsAfterOut);
    }
}

// The listener looks at the log while it is being called, which is how the order becomes visible:
// the message must be absent then and present after the walk. The single entry in seen also shows
// that one entry makes one call.
TEST(TriggerRelays, OnTriggerInvokeLogsAfterItsCalls) {
    Volume v;
    std::vector<std::string> seen;
    {
        engine::World::BuildScope scope(v.w.world());
        v.volume->add<OnTriggerInvoke>().triggerInvoke.addListener([&] {
            seen.push_back(v.w.log().contains(engine::LogLevel::Info, "Trigger") ? "logged" : "not yet");
        });
    }
    v.walk(*v.player, kInside);
    EXPECT_EQ(seen, std::vector<std::string>{"not yet"});
    EXPECT_TRUE(v.w.log().contains(engine::LogLevel::Info, "Trigger"));
}

// The button starts hidden, so a customer walking in must leave it that way. The customer then
// leaves while the player is still inside, the case where a relay that checked the tag on entry
// but not on exit would hide the button too early.
TEST(TriggerRelays, TriggersShowsThePurchaseButtonWhileThePlayerStandsInside) {
    Volume v;
    engine::Object* button = nullptr;
    {
        engine::World::BuildScope scope(v.w.world());
        button = &v.w->create("Purchase_btn");
        button->setActive(false);
        v.volume->add<Triggers>().Purchase_btn = *button;
    }
    v.walk(*v.customer, kInside);
    EXPECT_FALSE(button->activeSelf());
    v.walk(*v.player, kInside);
    EXPECT_TRUE(button->activeSelf());
    v.walk(*v.customer, kAway);
    EXPECT_TRUE(button->activeSelf()) << "the customer leaving does not hide it";
    v.walk(*v.player, kAway);
    EXPECT_FALSE(button->activeSelf());
}

// Switches the object off and on twice after its first frame. Activation and Onenabling answer
// each switch, while FirstFrameRelay must not fire again when the object comes back.
TEST(ObjectRelays, FireOnEveryEnableAndDisableAndTheFirstFrameOnce) {
    engine::testing::World w;
    int enabledRuns = 0, disabledRuns = 0, onEnablingRuns = 0, firstFrames = 0;
    engine::Object* o = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        o = &w->create("Relay");
        auto& a = o->add<Activation>();
        a.enable.addListener([&] { ++enabledRuns; });
        a.disable.addListener([&] { ++disabledRuns; });
        o->add<Onenabling>().Enable.addListener([&] { ++onEnablingRuns; });
        o->add<FirstFrameRelay>().enabled.addListener([&] { ++firstFrames; });
    }
    EXPECT_EQ(firstFrames, 0) << "not before its first frame";
    w.step();
    for (int i = 0; i < 2; ++i) {
        o->setActive(false);
        w.step();
        o->setActive(true);
        w.step();
    }
    // One enable from building the object plus two from the loop. The first counts only because it
    // is raised after the listeners were added; raised during add, it would be lost and the total
    // would be 2.
    EXPECT_EQ(enabledRuns, 3);
    EXPECT_EQ(onEnablingRuns, 3);
    EXPECT_EQ(disabledRuns, 2);
    EXPECT_EQ(firstFrames, 1);
}

// The second press and release come with interactable off and must add nothing to seen, so the
// list ends with the first pair. Comparing the whole list also checks that the press is relayed
// before the release.
TEST(ObjectRelays, ButtonEventsRelayPressAndReleaseOfAClickableButton) {
    engine::testing::World w;
    std::vector<std::string> seen;
    engine::Button* button = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("HoldButton");
        button = &o.add<engine::Button>();
        auto& relay = o.add<ButtonEvents>();
        relay.onButtonPressed.addListener([&] { seen.push_back("pressed"); });
        relay.onButtonReleased.addListener([&] { seen.push_back("released"); });
        // Has the relay but no button to listen to. It must report that in the log under the
        // object's name, without disturbing the working relay beside it.
        w->create("Bare").add<ButtonEvents>();
    }
    w.step();
    button->press();
    button->release();
    button->interactable = false;
    button->press();
    button->release();
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "released"}));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "ButtonEvents on 'Bare' has no button"));
}

TEST(ObjectRelays, DirectorTimeTrackerCallsWhenTheTimelineStops) {
    struct Case {
        const char* how;
        bool stopEarly;
        float runFor;
    };
    for (const Case c : {Case{"played to the end", false, 0.6f}, Case{"stopped", true, 0.1f}}) {
        SCOPED_TRACE(c.how);
        engine::testing::World w;
        int completed = 0;
        engine::TimelinePlayer* timeline = nullptr;
        {
            engine::World::BuildScope scope(w.world());
            auto& o = w->create("Cutscene");
            timeline = &o.add<engine::TimelinePlayer>();
            timeline->duration = 0.5f;
            o.add<DirectorTimeTracker>().onComplete.addListener([&] { ++completed; });
        }
        w.step();
        timeline->play();
        w.run(c.runFor);
        if (c.stopEarly) {
            // Without this check a relay that fired as soon as the timeline began to play would
            // also end with a count of 1 and pass.
            EXPECT_EQ(completed, 0);
            timeline->stop();
        }
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, DirectorTimeTracker::kCompletedLog));
    }
}

}  // namespace
}  // namespace game
