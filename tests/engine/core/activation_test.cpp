/*
 * Checks that activation callbacks run only once the whole tree has its new state. A small tree is
 * built under a holder, and a watcher on each object writes down, at every callback, how many
 * objects of the tree read active at that moment. Each test then switches, moves or reparents
 * something and compares the journal, so a callback that ran midway through the change would show
 * up as a wrong count or a wrong order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Object;
using engine::World;

// Notes, at each activation callback, how many objects of the watched tree read active in the
// hierarchy: a rack collecting its slots in awake needs the children it is switched on with.
struct Watcher : engine::Component {
    std::vector<std::string>* journal = nullptr;
    const Object* tree = nullptr;
    std::string id;
    void note(const char* what) {
        int active = 0;
        std::function<void(const Object&)> count = [&](const Object& o) {
            if (o.activeInHierarchy()) ++active;
            for (const Object* k : o.children()) count(*k);
        };
        count(*tree);
        journal->push_back(id + ":" + what + ":" + std::to_string(active));
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
};

// Stand > { Frame > Slot, Spare (switched off) }, under a holder that starts on or off.
struct Tree {
    std::vector<std::string> journal;  // outlives the world, which reports at its end
    World w;
    Object* holder = nullptr;
    Object* stand = nullptr;
    explicit Tree(bool holderActive) {
        // Holds callbacks back until the constructor ends. Without it, add on an active holder
        // would wake a watcher before watch had set its journal and tree.
        World::BuildScope scope(w);
        holder = &w.create("Holder");
        holder->setActive(holderActive);
        stand = &holder->createChild("Stand");
        Object& frame = stand->createChild("Frame");
        Object& slot = frame.createChild("Slot");
        Object& spare = stand->createChild("Spare");
        spare.setActive(false);
        watch(*stand, "stand");
        watch(frame, "frame");
        watch(slot, "slot");
        watch(spare, "spare");
    }
    void watch(Object& o, std::string id) {
        auto& c = o.add<Watcher>();
        c.journal = &journal;
        c.tree = stand;
        c.id = std::move(id);
    }
};

using Journal = std::vector<std::string>;
// Three is Stand, Frame and Slot; Spare is off itself, so it is neither counted nor called.
// Parents come before children, and each component gets awake and onEnable together.
const Journal kWokenWithThree = {"stand:awake:3",    "stand:onEnable:3", "frame:awake:3",
                                 "frame:onEnable:3", "slot:awake:3",     "slot:onEnable:3"};
const Journal kEnabledWithThree = {"stand:onEnable:3", "frame:onEnable:3", "slot:onEnable:3"};
// Zero already at the first onDisable: the whole tree reads inactive before any callback runs.
const Journal kDisabledWithNone = {"stand:onDisable:0", "frame:onDisable:0", "slot:onDisable:0"};

// Switching the holder, switching the stand and moving the stand to another parent must all give
// the same journals. awake appears only where the tree was built under an inactive holder and has
// not woken before.
TEST(Activation, EveryCallbackSeesTheWholeTreeAsItNowIs) {
    struct Case {
        const char* name;
        bool holderActive;                  // the tree's holder when built
        std::function<void(Tree&)> before;  // untracked steps
        std::function<void(Tree&)> act;
        Journal expected;
    };
    auto switchHolder = [](bool on) { return [on](Tree& t) { t.holder->setActive(on); }; };
    auto none = [](Tree&) {};
    const std::vector<Case> cases = {
        {"first switch-on", false, none, switchHolder(true), kWokenWithThree},
        {"switch-on inside a scene build", false, none,
         [](Tree& t) {
             // The callbacks wait for this scope to close, which happens before the journal is
             // compared.
             World::BuildScope scope(t.w);
             t.holder->setActive(true);
         },
         kWokenWithThree},
        {"switch-on after a switch-off", true, switchHolder(false), switchHolder(true), kEnabledWithThree},
        {"taken out of an inactive holder", false, none,
         [](Tree& t) { t.stand->setParent(&t.w.create("Shop")); }, kWokenWithThree},
        {"switch-off", true, none, switchHolder(false), kDisabledWithNone},
        {"moved under an inactive holder", true, none,
         [](Tree& t) {
             Object& store = t.w.create("Store");
             store.setActive(false);
             t.stand->setParent(&store);
         },
         kDisabledWithNone},
        {"the stand itself switched off", true, none, [](Tree& t) { t.stand->setActive(false); },
         kDisabledWithNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t(c.holderActive);
        c.before(t);
        // Drops what building and the before step recorded, leaving only the effect of act.
        t.journal.clear();
        c.act(t);
        EXPECT_EQ(t.journal, c.expected);
    }
}

// A part switched off by an earlier callback of the same activation stays asleep.
struct SwitchesChildOff : engine::Component {
    // Child 0 of the stand is Frame, so this takes Slot out of the hierarchy as well.
    void awake() override { object().child(0)->setActive(false); }
};

TEST(Activation, APartSwitchedOffDuringTheSwitchOnDoesNotWake) {
    Tree t(false);
    t.stand->add<SwitchesChildOff>();
    t.holder->setActive(true);
    // The stand's watcher was added first and has had both callbacks, with a count of 3, before
    // the other component's awake switches Frame off. Frame and Slot then record nothing, not even
    // onDisable, since they never woke.
    EXPECT_EQ(t.journal, (Journal{"stand:awake:3", "stand:onEnable:3"}));
    EXPECT_FALSE(t.stand->child(0)->activeInHierarchy());
    EXPECT_TRUE(t.stand->activeInHierarchy());
}

}  // namespace
