#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Handle;
using engine::Object;
using engine::World;

// A component whose callbacks run whatever the test hands it, and note themselves in a journal.
struct Hook : engine::Component {
    std::vector<std::string>* journal = nullptr;
    std::string id;
    std::function<void(Hook&)> onAwake, onEnabled, onDisabled, onDestroyed;
    void note(const char* what) {
        if (journal) journal->push_back(id + ":" + what);
    }
    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        note("onEnable");
        if (onEnabled) onEnabled(*this);
    }
    void onDisable() override {
        note("onDisable");
        if (onDisabled) onDisabled(*this);
    }
    void onDestroy() override {
        note("onDestroy");
        if (onDestroyed) onDestroyed(*this);
    }
};

// Builds an object with a Hook inside a build scope, so the callbacks are wired before it wakes.
Hook& hooked(World& w, std::string name, std::vector<std::string>& j, const std::function<void(Hook&)>& wire,
             Object* parent = nullptr) {
    World::BuildScope scope(w);
    auto& h = w.create(std::move(name), parent).add<Hook>();
    h.journal = &j;
    h.id = h.object().name();
    wire(h);
    return h;
}

// Destroy requests made from inside destroy callbacks, outside a frame (a test, a tool or the world's
// own teardown) and inside one.
struct DestroyFromOnDestroy : ::testing::TestWithParam<bool> {};

TEST_P(DestroyFromOnDestroy, SiblingOwnObjectAndParentAreEachDestroyedOnce) {
    bool inFrame = GetParam();
    std::vector<std::string> j;
    World w;
    auto& parent = w.create("P");
    Handle<Object> a, b, c;
    // A's onDestroy destroys its sibling B, its own object and its parent; C is destroyed twice.
    a = hooked(
            w, "A", j,
            [&](Hook& h) {
                h.onDestroyed = [&](Hook& self) {
                    auto& world = self.world();
                    if (b) world.destroy(*b);
                    world.destroy(self.object());
                    world.destroy(*self.object().parent());
                };
            },
            &parent)
            .object();
    b = hooked(
            w, "B", j, [](Hook&) {}, &parent)
            .object();
    c = hooked(
            w, "C", j, [](Hook&) {}, &parent)
            .object();
    struct Killer : engine::Component {
        Handle<Object> target, again;
        void update() override {
            if (target) world().destroy(*target);
            if (again) world().destroy(*again);
        }
    };
    if (inFrame) {
        auto& k = w.spawn<Killer>("Killer");
        k.target = c;
        k.again = c;
        w.step(0.01f);
        k.target = parent;
        k.again = parent;
        w.step(0.01f);
    } else {
        w.destroy(*c);
        w.destroy(parent);
    }
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(w.find("P"), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:onDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B:onDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "C:onDestroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(World, DestroyFromOnDestroy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InFrame" : "OutsideFrame"; });

TEST(Destroy, OnDestroyDestroyingAnotherRootDuringASceneSwitch) {
    std::vector<std::string> j;
    World w;
    Handle<Object> spawned;
    w.registerScene("Shop", [&](World& world) {
        // The manager comes first, so it removes what it spawned before the switch reaches it.
        hooked(world, "Manager", j, [&](Hook& h) {
            h.onDestroyed = [&](Hook& self) {
                if (spawned) self.world().destroy(*spawned);
            };
        });
        spawned = world.create("Spawned");
    });
    w.registerScene("Menu", [](World& world) { world.create("Title"); });
    w.loadScene("Shop");
    w.loadScene("Menu");
    EXPECT_FALSE(spawned);
    EXPECT_NE(w.find("Title"), nullptr);
    EXPECT_EQ(w.find("Manager"), nullptr);
}

// A second copy of a single manager removes itself as it wakes, whether made directly or by a scene.
struct SelfDestruct : engine::Component {
    int wired = 0;
    void awake() override { world().destroy(object()); }
};

TEST(Destroy, AwakeDestroyingItsOwnObjectLeavesTheCallerAValidComponent) {
    World w;
    auto& dup = w.spawn<SelfDestruct>("Duplicate");
    dup.wired = 1;  // the reference add() returned is still live
    Handle<Object> handle(dup.object());
    w.registerScene("Shop", [&](World& world) { world.create("Second").add<SelfDestruct>().wired = 1; });
    w.loadScene("Shop");
    EXPECT_EQ(w.find("Second"), nullptr);
    w.step(0.01f);
    EXPECT_FALSE(handle);
}

TEST(Destroy, OnDisableDestroyingItsOwnObjectWhenAnAncestorIsDeactivated) {
    std::vector<std::string> j;
    World w;
    auto& parent = w.create("P");
    Handle<Object> a =
        hooked(
            w, "A", j,
            [](Hook& h) { h.onDisabled = [](Hook& self) { self.world().destroy(self.object()); }; }, &parent)
            .object();
    hooked(
        w, "B", j, [](Hook&) {}, a.get());
    parent.setActive(false);
    w.step(0.01f);
    EXPECT_FALSE(a);
    EXPECT_EQ(j, (std::vector<std::string>{"A:awake", "A:onEnable", "B:awake", "B:onEnable", "A:onDisable",
                                           "B:onDisable", "B:onDestroy", "A:onDestroy"}));
}

TEST(Destroy, RoutineDestroyingItsOwnObjectInItsFirstStretch) {
    World w;
    struct Fuse : engine::Component {
        int after = 0;
        engine::Routine Burn() {
            world().destroy(object());
            ++after;  // still this component's memory
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto& f = w.spawn<Fuse>("Fuse");
    Handle<Fuse> h(f);
    f.startRoutine(f.Burn());
    EXPECT_EQ(f.after, 1);
    w.step(0.01f);
    EXPECT_FALSE(h);
}

}  // namespace
