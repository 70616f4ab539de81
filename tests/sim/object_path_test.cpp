/*
 * Checks both directions between an object and its text path: pathOf writes the path, and
 * resolvePath reads it back to an object or to an error text. Each test builds its own small Tree,
 * so none sees another's changes. Lookups are compared by object address, because names repeat and
 * a name alone would not tell two objects apart.
 */
#include "sim/object_path.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

// Two roots share a name, children repeat names, one name looks like an index.
struct Tree {
    // Members are initialized in the order they are declared, so the world must stay first. The
    // creation order below also sets the indexes: slot0 is made before slot1 and so becomes
    // Slot[0].
    engine::World world;
    engine::Object& twin0 = world.create("Twin");
    engine::Object& twin1 = world.create("Twin");
    engine::Object& slot0 = twin1.createChild("Slot");
    engine::Object& solo = twin1.createChild("Solo");
    engine::Object& slot1 = twin1.createChild("Slot");
    engine::Object& deep = slot1.createChild("Item");
    engine::Object& odd = twin0.createChild("Odd[1]");
    Tree() { slot1.setActive(false); }
};

TEST(ObjectPath, NamesTheIthOfEqualSiblingsAndOnlyWhereNeeded) {
    Tree t;
    const std::pair<const engine::Object*, const char*> cases[] = {
        {&t.twin0, "Twin[0]"},         {&t.twin1, "Twin[1]"},         {&t.slot0, "Twin[1]/Slot[0]"},
        {&t.solo, "Twin[1]/Solo"},     {&t.slot1, "Twin[1]/Slot[1]"}, {&t.deep, "Twin[1]/Slot[1]/Item"},
        {&t.odd, "Twin[0]/Odd[1][0]"},
    };
    for (const auto& [object, path] : cases) EXPECT_EQ(sim::pathOf(*object), path);
}

TEST(ObjectPath, EveryObjectsPathLeadsBackToIt) {
    Tree t;
    int seen = 0;
    t.world.forEachObject([&](engine::Object& o) {
        ++seen;
        EXPECT_EQ(sim::resolvePath(t.world, sim::pathOf(o)).object, &o) << sim::pathOf(o);
    });
    // Two twins, three children of twin1, Item and Odd[1] make 7. The count also fails if the walk
    // visits nothing or skips slot1 and its child.
    EXPECT_EQ(seen, 7) << "inactive objects are reachable too";
}

TEST(ObjectPath, ABareNameIsTheFirstAndALiteralBracketNameStillResolves) {
    Tree t;
    const std::pair<const char*, const engine::Object*> cases[] = {
        {"Twin", &t.twin0},         {"Twin[1]/Slot", &t.slot0}, {"Twin[1]/Slot[1]/Item", &t.deep},
        {"Twin/Odd[1]", &t.odd},    {"Twin/Odd[1][0]", &t.odd}, {"Twin[1]/Solo[0]", &t.solo},
        {"Twin[01]/Solo", &t.solo},
    };
    for (const auto& [path, object] : cases)
        EXPECT_EQ(sim::resolvePath(t.world, path).object, object) << path;
}

TEST(ObjectPath, SaysWhyAPathFindsNothing) {
    Tree t;
    const std::pair<const char*, const char*> cases[] = {
        {"", "the path is empty"},
        {"Twin[2]", "'Twin[2]': only 2 object(s) named 'Twin' at the scene root"},
        {"Twin[1]/Shelf", "no object named 'Shelf' under 'Twin[1]' (there: Slot, Solo, Slot)"},
        {"Twin[1]/Solo/", "the path has an empty name"},
        {"Twin[x]", "no object named 'Twin[x]' at the scene root"},
    };
    for (const auto& [path, error] : cases) {
        sim::PathLookup found = sim::resolvePath(t.world, path);
        EXPECT_EQ(found.object, nullptr) << path;
        // Searching backwards from position 0 can only match at the start, so the error must begin
        // with the expected text but may say more after it.
        EXPECT_EQ(found.error.rfind(error, 0), 0u) << path << ": " << found.error;
    }
}

}  // namespace
