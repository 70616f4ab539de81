// The category check of interactable objects against the catalog record the controller names.
#include "game/stocking/interact_call_event.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using Category = InteractCallEvent::ItemCategory;

TEST(InteractCheck, ComparesTheRecordsWholeCategoryWithBlanksRemoved) {
    struct Case {
        const char* categoryTag;
        Category category;
        bool match;
    };
    // The matching rows show that blanks are dropped at the ends and inside: " Reptile Cage "
    // becomes "ReptileCage". The others show that letter case counts and that an empty tag matches
    // nothing.
    const Case cases[] = {
        {"Cat", Category::Cat, true},
        {"C a t", Category::Cat, true},
        {" Reptile Cage ", Category::ReptileCage, true},
        {"Cat", Category::FarmAnimal, false},  // whole names only
        {"Cat", Category::CageRack, false},
        {"Dog", Category::Cat, false},
        {"", Category::Cat, false},
        {"cat", Category::Cat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.categoryTag) + " / " + std::string(InteractCallEvent::name(c.category)));
        // Each row gets a new world, so the log searched below holds only that row's message.
        engine::testing::World w;
        auto kitten = testing::item("Kitten", 100);
        kitten.categoryTag = c.categoryTag;
        // Kitten is second in the catalog, so a check that simply took the first record would fail
        // here.
        GameManager& gm = testing::makeCatalog(w.world(), {testing::item("Puppy", 120), kitten});
        gm.nameOfCurrentObject = "Kitten";
        auto& check = w.spawn<InteractCallEvent>("Cage");
        check.category = c.category;
        EXPECT_EQ(check.InteractCheck(), c.match);
        std::string text = c.categoryTag;
        // The log reports the tag after its blanks are removed, so the expected text is built the
        // same way.
        std::erase(text, ' ');
        EXPECT_TRUE(w.log().contains(
            engine::LogLevel::Info,
            "category " + text + " checked against " + std::string(InteractCallEvent::name(c.category))));
    }
}

TEST(InteractCheck, IsFalseWhenNoRecordIsNamedAndTheCallRunsItsList) {
    engine::testing::World w;
    GameManager& gm = testing::makeCatalog(w.world(), {testing::item("Puppy", 120)});
    auto& check = w.spawn<InteractCallEvent>("Cage");
    check.category = Category::Food;
    // Two ways of finding no record: an empty name, and a name that this one-product catalog
    // lacks. Both must give false rather than fall back to Puppy, whose category would match.
    gm.nameOfCurrentObject = "";
    EXPECT_FALSE(check.InteractCheck());
    gm.nameOfCurrentObject = "Kitten";
    EXPECT_FALSE(check.InteractCheck());
    gm.nameOfCurrentObject = "Puppy";
    EXPECT_TRUE(check.InteractCheck()) << "the fixture's records are Food";
    int calls = 0;
    check.interactEvent.addListener([&] { ++calls; });
    // The call runs the listeners directly, and one call reaches the listener exactly once.
    check.InteractCall();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
