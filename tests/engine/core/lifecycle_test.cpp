/*
 * Pins down the order in which the world calls its components, from waking to destruction. Probes
 * append every call to a shared journal, and the tests compare it whole, so a missing, extra or
 * misplaced call fails alike. Frame lengths are chosen for the fixed steps they contain: 0.02 s
 * gives one, 0.04 s two, and 0.01 s or less none in a first frame. Further tests cover handles,
 * templates and component lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::World;

// Records every lifecycle call into a shared journal.
struct Probe : engine::Component {
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void note(const char* what) {
        if (journal) journal->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

// On an active object outside a build, awake and onEnable run inside add, before the journal is
// set, and so go unrecorded. Tests that want to see them add the probe in a build scope, in a
// template or under an inactive object.
Probe& addProbe(engine::Object& o, std::vector<std::string>& j, std::string id) {
    auto& p = o.add<Probe>();
    p.journal = &j;
    p.id = std::move(id);
    return p;
}

TEST(Lifecycle, RunsAwakeEnableStartBeforeFirstUpdateAndLateAfterUpdate) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;
    {
        World::BuildScope scope(w);
        auto& o = w.create("A");
        addProbe(o, j, "a");
        EXPECT_TRUE(j.empty()) << "awake must wait for the build to finish";
    }
    // Closing the scope is enough to wake the object; start waits for the first frame.
    EXPECT_EQ(j, (std::vector<std::string>{"a:awake", "a:onEnable"}));
    j.clear();
    w.step(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"}));
    j.clear();
    w.step(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"a:fixedUpdate", "a:update", "a:lateUpdate"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndSkipDisabledOrInactive) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;
    auto& a = w.create("A");
    auto& b = w.create("B");
    auto& c = w.create("C");
    addProbe(a, j, "a");
    auto& pb = addProbe(b, j, "b");
    addProbe(c, j, "c");
    w.step(0.001f);  // short frames: no fixed step
    j.clear();
    pb.setEnabled(false);
    c.setActive(false);
    w.step(0.001f);
    // Both onDisable calls come straight from setEnabled and setActive, before the frame, which
    // then updates only a.
    EXPECT_EQ(j, (std::vector<std::string>{"b:onDisable", "c:onDisable", "a:update", "a:lateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;
    auto& parent = w.create("Parent");
    parent.setActive(false);
    auto& child = parent.createChild("Child");
    addProbe(child, j, "c");
    EXPECT_TRUE(j.empty());
    // The first waking happens here, after the journal was attached, so c:awake is recorded. The
    // second switch-on brings onEnable alone.
    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c:awake", "c:onEnable", "c:onDisable", "c:onEnable"}));
}

// Killer asks for the parent only, yet the child goes too, and goes first: it gets onDisable and
// onDestroy before the parent gets either. The 0.01 s frame holds no fixed step, so none is
// listed.
TEST(Lifecycle, DestructionIsDeferredToFrameEndChildrenFirstAndEmptiesHandles) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;

    struct Killer : engine::Component {
        engine::Handle<engine::Object> target;
        void update() override {
            // The handle reads empty once the target is gone, which keeps later frames from
            // destroying it again.
            if (target) world().destroy(*target);
        }
    };

    auto& parent = w.create("Parent");
    auto& child = parent.createChild("Child");
    addProbe(parent, j, "p");
    addProbe(child, j, "c");
    auto& killer = w.spawn<Killer>("Killer");
    killer.target = parent;
    engine::Handle<engine::Object> childHandle(child);
    engine::Handle<Probe> probeHandle(child.get<Probe>());
    w.step(0.01f);
    // Both still updated in the frame of the call; removal happens after lateUpdate.
    std::vector<std::string> expected{"p:start",      "c:start",      "p:update",    "c:update",
                                      "p:lateUpdate", "c:lateUpdate", "c:onDisable", "c:onDestroy",
                                      "p:onDisable",  "p:onDestroy"};
    EXPECT_EQ(j, expected);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(w.find("Parent"), nullptr);
}

TEST(Lifecycle, HandleStaysEmptyWhenTheSlotIsReused) {
    World w;
    auto& a = w.create("A");
    engine::Handle<engine::Object> h(a);
    w.destroy(a);
    auto& b = w.create("B");  // may reuse the slot
    // No frame has run since destroy, yet the handle is already empty, and a new object in the
    // same slot must not bring it back.
    EXPECT_FALSE(h);
    EXPECT_TRUE(engine::Handle<engine::Object>(b));
}

TEST(Lifecycle, HandlesOutliveTheirWorld) {
    engine::Handle<engine::Object> h;
    {
        World w;
        h = w.create("A");
        EXPECT_TRUE(h);
    }
    // The world is gone by now, so the handle has to answer without reaching into it.
    EXPECT_FALSE(h);
}

TEST(Lifecycle, TemplateCopiesAreNamedCloneAndWakeAfterBuilding) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;
    // The builder runs before anything wakes, so the probe has its journal and id in time and both
    // callbacks are recorded by the time instantiate returns.
    engine::Template crate("Puppy", [&j](engine::Object& root) {
        auto& p = root.add<Probe>();
        p.journal = &j;
        p.id = root.name();  // the builder sees the final name
        root.createChild("Lid");
    });
    auto& copy = w.instantiate(crate, engine::Vec3{1, 2, 3}, engine::Quat::identity());
    EXPECT_EQ(copy.name(), "Puppy(Clone)");
    EXPECT_EQ(copy.position(), (engine::Vec3{1, 2, 3}));
    ASSERT_NE(copy.find("Lid"), nullptr);
    EXPECT_EQ(j, (std::vector<std::string>{"Puppy(Clone):awake", "Puppy(Clone):onEnable"}));
}

// An instantiate call inside awake is completed on the spot: inner gets awake and onEnable before
// the call returns. Only then does outer get its onEnable, and Kid, part of the outer build, wakes
// last.
TEST(Lifecycle, TemplateMadeInAwakeWakesFullyBeforeTheCallerIsEnabled) {
    std::vector<std::string> j;  // outlives the world, which reports onDestroy at its end
    World w;
    struct Spawner : Probe {
        engine::Template inner;
        void awake() override {
            // Recorded before spawning, so outer:awake precedes the inner entries.
            Probe::awake();
            world().instantiate(inner);
        }
    };
    engine::Template inner("Inner", [&](engine::Object& root) { addProbe(root, j, "inner"); });
    engine::Template outer("Outer", [&](engine::Object& root) {
        auto& s = root.add<Spawner>();
        s.journal = &j;
        s.id = "outer";
        s.inner = inner;
        addProbe(root.createChild("Kid"), j, "kid");
    });
    w.instantiate(outer);
    EXPECT_EQ(j, (std::vector<std::string>{"outer:awake", "inner:awake", "inner:onEnable", "outer:onEnable",
                                           "kid:awake", "kid:onEnable"}));
}

TEST(Lifecycle, ComponentLookupsFollowHierarchyOrderWithOrWithoutInactive) {
    World w;
    struct Marker : engine::Component {
        int n = 0;
    };
    auto& root = w.create("Root");
    auto& a = root.createChild("A");
    auto& b = root.createChild("B");
    auto& a1 = a.createChild("A1");
    a1.add<Marker>().n = 1;
    b.add<Marker>().n = 2;
    a.setActive(false);
    // A is off, which hides A1 below it, so the default search finds B's marker.
    EXPECT_EQ(root.getInChildren<Marker>()->n, 2);
    // With inactive objects included the search goes depth first: A1 lies deeper than B but
    // belongs to A's branch, which comes earlier.
    EXPECT_EQ(root.getInChildren<Marker>(true)->n, 1);
    auto all = root.getAllInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->n, 1);
    // The upward search starts at the object itself, and finds the marker although A1 is inactive.
    // From A it passes only A and Root, which have none.
    EXPECT_EQ(a1.getInParent<Marker>()->n, 1);
    EXPECT_EQ(a.getInParent<Marker>(), nullptr);
}

}  // namespace

namespace {

// One probe is held back by its inactive object, the other by its own enabled flag, and neither
// may start until it is really on.
TEST(Lifecycle, ComponentsSwitchedOnLaterStartOnceBeforeTheirFirstUpdate) {
    std::vector<std::string> j;
    engine::World w;
    auto& hidden = w.create("Hidden");
    hidden.setActive(false);
    addProbe(hidden, j, "h");
    auto& off = addProbe(w.create("Off"), j, "o");
    off.setEnabled(false);
    w.step(0.001f);
    off.setEnabled(true);
    off.setEnabled(false);  // off again before its turn
    // Had the probe started in this frame despite being off, its o:start would be cleared below
    // and missing from the final list.
    w.step(0.001f);
    off.setEnabled(true);
    hidden.setActive(true);
    j.clear();
    w.step(0.001f);
    w.step(0.001f);
    // Starts in the order they were switched on, updates in creation order.
    EXPECT_EQ(j, (std::vector<std::string>{"o:start", "h:start", "h:update", "o:update", "h:lateUpdate",
                                           "o:lateUpdate", "h:update", "o:update", "h:lateUpdate",
                                           "o:lateUpdate"}));
}

// Switches another probe on from inside one of its own callbacks.
struct Switcher : Probe {
    engine::Component* target = nullptr;
    bool inFixed = false;
    void fixedUpdate() override {
        Probe::fixedUpdate();
        if (inFixed && target && !target->enabled()) target->setEnabled(true);
    }
    void update() override {
        Probe::update();
        if (!inFixed && target && !target->enabled()) target->setEnabled(true);
    }
};

// Start comes before everything else a frame does to a component, and the first frame runs the
// fixed steps of every component like any later one.
TEST(Lifecycle, StartComesBeforeTheFirstFixedUpdateAndTheFirstFrameRunsItsFixedSteps) {
    // Each case runs two frames, the first of varying length and the second always 0.02 s. After a
    // first frame of 0.01 s the second still holds one fixed step, as even 0.01 + 0.02 = 0.03 s is
    // short of two.
    struct Case {
        const char* name;
        float firstFrame;  // seconds
        bool switchedOnInFixed;
        std::vector<std::string> frame1, frame2;
    };
    // b, switched on by a's update, starts in the next frame's first fixed step.
    const std::vector<std::string> kSecondFrame{"b:start",  "a:fixedUpdate", "b:fixedUpdate", "a:update",
                                                "b:update", "a:lateUpdate",  "b:lateUpdate"};
    // In the last case b is switched on during the first fixed step, so it starts at the head of
    // the second and joins that step's fixedUpdate. In the others a's update does it, too late for
    // b to get any call but onEnable in that frame.
    const Case cases[] = {
        {"a frame of one step",
         0.02f,
         false,
         {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"},
         kSecondFrame},
        {"a frame of two steps",
         0.04f,
         false,
         {"a:start", "a:fixedUpdate", "a:fixedUpdate", "a:update", "a:lateUpdate"},
         kSecondFrame},
        {"a frame without a step", 0.01f, false, {"a:start", "a:update", "a:lateUpdate"}, kSecondFrame},
        {"switched on by a fixed step",
         0.04f,
         true,
         {"a:start", "a:fixedUpdate", "b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update",
          "a:lateUpdate", "b:lateUpdate"},
         {"a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> j;
        // A new world for each case keeps starts and leftover frame time from leaking into the
        // next.
        World w;
        auto& a = w.create("A").add<Switcher>();
        a.journal = &j;
        a.id = "a";
        a.inFixed = c.switchedOnInFixed;
        auto& b = addProbe(w.create("B"), j, "b");
        b.setEnabled(false);
        a.target = &b;
        // Removes the b:onDisable written by setEnabled above.
        j.clear();
        w.step(c.firstFrame);
        // b's onEnable lands in the middle of the first frame, at the moment a switches it on; it
        // is dropped so that the lists hold only starts and updates.
        std::erase(j, "b:onEnable");
        EXPECT_EQ(j, c.frame1);
        j.clear();
        w.step(0.02f);
        EXPECT_EQ(j, c.frame2);
    }
}

}  // namespace
