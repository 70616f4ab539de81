/*
 * Checks racks that hold units in slots: how slots are counted, filled and emptied, what is saved,
 * and what a new start restores. Provide and CheckAndGive change the count and its saved value at
 * once, while the price tag and label of an emptied rack follow on the next frame. A saved record
 * is found by rack number and name joined together, such as "4CageAoccupied". Tests of restoring
 * therefore write those keys first, then make the rack and step the world.
 */
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/stocking/stocking_fixtures.h"

namespace game {
namespace {

using testing::store;

struct Racks : ::testing::Test {
    engine::testing::World w;
    // The world is declared above, so it exists when these members are initialised with it; moving
    // it below them would hand out an unbuilt world.
    GameManager& gm =
        testing::makeCatalog(w.world(), {testing::crateItem("Puppy", ItemCategory::CageRack, 1, 120),
                                         testing::crateItem("Dog Food", ItemCategory::Food, 8, 24)});
    LevelManager& lm = testing::makeLedger(w.world());
    AvailableSpace& space = testing::makeAvailableSpace(w.world());

    engine::Object& unit(const std::string& name) {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create(name);
        o.add<ItemIDs>().Name = name;
        return o;
    }
};

TEST_F(Racks, SlotsAreTheDescendantsBetweenTheRackAndItsThreeTrailingParts) {
    auto parts = testing::makeRack(w.world(), "CageA", "Dog", 3);
    // Read without a step: the slots are already counted when makeRack returns, and the three
    // trailing parts are left out.
    EXPECT_EQ(parts.rack->Max_Spaces, 3);
    ASSERT_EQ(parts.rack->Pos_list.size(), 3u);
    EXPECT_EQ(parts.rack->Pos_list[0]->name(), "Slot0");
    EXPECT_EQ(parts.rack->Pos_list[2]->name(), "Slot2");
    // A rack with nothing but its three parts has no slots and is full from the start.
    auto bare = testing::makeRack(w.world(), "Bare", "Dog", 0);
    w.step();
    EXPECT_EQ(bare.rack->Max_Spaces, 0);
    EXPECT_TRUE(bare.rack->full);
    EXPECT_EQ(bare.rack->Provide(unit("X")), nullptr);
}

TEST_F(Racks, ProvideFillsSlotsInOrderSavesTheRecordAndTurnsFull) {
    auto parts = testing::makeRack(w.world(), "CageA", "Dog", 2, 4);
    w.step();
    // The name is set before the first Provide because that call saves it together with the count.
    parts.rack->ItemName = "Puppy";
    EXPECT_EQ(parts.rack->Provide(unit("A")), parts.rack->Pos_list[0].get());
    EXPECT_EQ(store(w).getInt("4CageAoccupied"), 1);
    EXPECT_EQ(store(w).getString("4CageAItemName"), "Puppy");
    EXPECT_EQ(parts.label->itemName, "Puppy");
    EXPECT_FALSE(parts.rack->full);
    EXPECT_EQ(parts.rack->Provide(unit("B")), parts.rack->Pos_list[1].get());
    EXPECT_TRUE(parts.rack->full);
    // A full rack answers null and leaves both the count and the unit list as they were.
    EXPECT_EQ(parts.rack->Provide(unit("C")), nullptr);
    EXPECT_EQ(parts.rack->occupied, 2);
    EXPECT_EQ(parts.rack->items.size(), 2u);
}

TEST_F(Racks, CheckAndGiveTakesTheLastArrivalAndAnEmptiedRackDropsItsPriceTagInTheSameFrame) {
    auto parts = testing::makeRack(w.world(), "CageA", "Dog", 3);
    w.step();
    parts.rack->ItemName = "Puppy";
    engine::Object* a = &unit("A");
    engine::Object* b = &unit("B");
    engine::Object* c = &unit("C");
    // Units go in as A, B, C and come out as C, B, A, since the last arrival is taken first.
    for (engine::Object* u : {a, b, c}) parts.rack->Provide(*u);
    w.step();
    ASSERT_TRUE(parts.tag->activeSelf());
    EXPECT_EQ(parts.rack->CheckAndGive(), c);
    EXPECT_EQ(parts.rack->CheckAndGive(), b);
    EXPECT_EQ(parts.rack->CheckAndGive(), a);
    EXPECT_EQ(parts.rack->CheckAndGive(), nullptr);
    // The saved count is already 0 before the next step, while name, label and tag are checked
    // only after it.
    EXPECT_EQ(store(w).getInt("0CageAoccupied"), 0);
    w.step();
    EXPECT_EQ(parts.rack->ItemName, "NO");
    EXPECT_EQ(parts.label->itemName, "NO");
    EXPECT_EQ(parts.label->setprice_txt->text, "$0");
    EXPECT_FALSE(parts.tag->activeSelf());
    // The record keeps the name; the next start reads the rack as empty because nothing is on it.
    EXPECT_EQ(store(w).getString("0CageAItemName"), "Puppy");
}

struct RestoredRack {
    int saved;
    int slots;
    int units;
    bool full;
    const char* name;
};

TEST_F(Racks, RestoresItsSavedUnitsIntoTheSlotsAndNeverMoreThanItHasSlots) {
    // Each row gives the saved count, the slots, the units expected, whether the rack is full, and
    // the name. With 9 saved and 3 slots, 3 units come back and the rack is full. With 0 saved the
    // name becomes "NO", although the record still says Puppy.
    for (RestoredRack c : {RestoredRack{2, 3, 2, false, "Puppy"}, RestoredRack{3, 3, 3, true, "Puppy"},
                           RestoredRack{9, 3, 3, true, "Puppy"}, RestoredRack{0, 3, 0, false, "NO"}}) {
        SCOPED_TRACE(c.saved);
        // Each row uses its own world instead of the fixture's, so records and log lines of one
        // row cannot affect the next.
        engine::testing::World fresh;
        testing::makeCatalog(fresh.world(), {testing::crateItem("Puppy", ItemCategory::CageRack, 1, 120)});
        testing::makeLedger(fresh.world());
        testing::makeAvailableSpace(fresh.world());
        // Must be written before the step, in which the rack reads its record. The key starts with
        // 1, the number passed to makeRack below.
        store(fresh).setInt("1CageBoccupied", c.saved);
        store(fresh).setString("1CageBItemName", "Puppy");
        auto parts = testing::makeRack(fresh.world(), "CageB", "Dog", c.slots, 1);
        fresh.step();
        EXPECT_EQ(parts.rack->items.size(), static_cast<size_t>(c.units));
        EXPECT_EQ(parts.rack->occupied, c.units);
        EXPECT_EQ(parts.rack->full, c.full);
        EXPECT_EQ(parts.rack->ItemName, c.name);
        EXPECT_EQ(parts.label->itemName, c.name);
        for (int i = 0; i < c.units; ++i) {
            engine::Object* u = parts.rack->items[static_cast<size_t>(i)].get();
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->name(), "Puppy(Clone)");
            EXPECT_EQ(u->parent(), parts.rack->Pos_list[static_cast<size_t>(i)].get());
        }
        // The error is expected only when the count was cut down, which of these rows is just 9
        // against 3.
        EXPECT_EQ(fresh.log().contains(engine::LogLevel::Error, "slots; restoring 3"), c.saved > c.slots);
    }
}

TEST_F(Racks, ARecordNamingNoCatalogProductRestoresEmptyWithAnError) {
    // Two units are saved, but with no product to build them from, the rack must start empty
    // rather than fail.
    store(w).setInt("0CageCoccupied", 2);
    store(w).setString("0CageCItemName", "Unicorn");
    auto parts = testing::makeRack(w.world(), "CageC", "Dog", 3);
    w.step();
    EXPECT_TRUE(parts.rack->items.empty());
    EXPECT_EQ(parts.rack->ItemName, "NO");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "no catalog record named 'Unicorn'"));
}

TEST_F(Racks, TwoRacksWithTheSameNameAndIndexShareOneRecord) {
    // The key holds nothing but number and name, so one saved unit appears on both racks.
    store(w).setInt("0Twinoccupied", 1);
    store(w).setString("0TwinItemName", "Puppy");
    auto a = testing::makeRack(w.world(), "Twin", "Dog", 2);
    auto b = testing::makeRack(w.world(), "Twin", "Dog", 2);
    w.step();
    EXPECT_EQ(a.rack->items.size(), 1u);
    EXPECT_EQ(b.rack->items.size(), 1u);
}

TEST_F(Racks, EveryEnableAddsTheRackToTheActiveStandsAgain) {
    auto parts = testing::makeRack(w.world(), "CageA", "Dog", 1);
    ASSERT_EQ(space.ActiveStands.size(), 1u);
    // Switching off does not take the entry out, so switching on adds a second one for the same
    // rack. Code that walks the list has to expect duplicates.
    parts.rack->object().setActive(false);
    parts.rack->object().setActive(true);
    EXPECT_EQ(space.ActiveStands.size(), 2u);
    EXPECT_EQ(space.ActiveStands[1].get(), &parts.rack->object());
}

TEST_F(Racks, AnOpenedDoorClosesItselfFiveSecondsAfterTheFirstOpening) {
    auto parts = testing::makeRack(w.world(), "Birds", "Bird", 2, 0, false);
    engine::Animator* door;
    {
        engine::World::BuildScope scope(w.world());
        door = &parts.door->add<engine::Animator>();
        door->addState("close", 0.5f);
        door->addState("open", 0.5f);
    }
    parts.rack->doorAnim = *door;
    parts.rack->DoorCheck();
    EXPECT_FALSE(parts.rack->open);  // a rack without a door to move ignores the button
    // This flag makes the rack accept the button; without it the call above changed nothing.
    parts.rack->check = true;
    parts.rack->DoorCheck();
    EXPECT_TRUE(parts.rack->open);
    EXPECT_EQ(door->currentState(), "open");
    w.run(2);
    parts.rack->DoorCheck();  // closed by hand ...
    parts.rack->DoorCheck();  // ... and opened again: the first timer still closes it
    EXPECT_TRUE(parts.rack->open);
    // The clock now stands at 2 + 2.9 = 4.9 s after the first opening, just before the limit. The
    // next 0.2 s passes 5 s and the door closes, whereas a timer restarted at the second opening
    // would have waited until 7 s.
    w.run(2.9f);
    EXPECT_TRUE(parts.rack->open);
    w.run(0.2f);
    EXPECT_FALSE(parts.rack->open);
    EXPECT_EQ(door->currentState(), "close");
}

}  // namespace
}  // namespace game
