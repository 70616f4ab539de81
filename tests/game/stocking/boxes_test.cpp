/*
 * Exercises the stock crates and the manager that brings saved boxes back at start. The Boxes
 * fixture builds a two-product catalog and spawns numbered crates; the number ties a crate to its
 * keys in the world's store, so tests compare the live object with its saved record. The Restore
 * fixture goes the other way: it writes records by hand, then builds a SaveManager that walks the
 * box numbers. Time moves through step and run, with a frame of 0.02 s, and a spawned crate gets
 * one frame before a test uses its unit list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/saved_keys.h"
#include "game/stocking/bin_manager.h"
#include "game/stocking/box_decorations.h"
#include "game/stocking/save_manager.h"
#include "tests/game/stocking/stocking_fixtures.h"

namespace game {
namespace {

using testing::store;

// Members are initialised in the order they are declared, so w has to stay first: the catalog, the
// ledger and the space are built into it. GoogleTest makes a new fixture for each test, so a test
// starts with its own world.
struct Boxes : ::testing::Test {
    engine::testing::World w;
    // Dog Food comes 8 to a crate with item type 0, Puppy 1 to a crate with item type 1. The unit
    // counts and saved item types expected further down follow from these numbers.
    GameManager& gm =
        testing::makeCatalog(w.world(), {testing::crateItem("Dog Food", ItemCategory::Food, 8, 24, 0),
                                         testing::crateItem("Puppy", ItemCategory::CageRack, 1, 120, 1)});
    LevelManager& lm = testing::makeLedger(w.world());
    AvailableSpace& space = testing::makeAvailableSpace(w.world());
    Boxes() { testing::makeSoundManager(w.world()); }

    // A negative record writes nothing, which leaves the crate full, while 0 is a real record of
    // an empty crate. The record has to be stored and the number set before the next frame,
    // because the crate trims its units by that number when the frame starts it.
    BoxDescription& spawnCrate(int number, int record = -1) {
        if (record >= 0) store(w).setInt(keys::join(number, keys::BPlacesFilled), record);
        auto& o = w->instantiate(gm.AllItemData[0].delivery_Prefab, {0, 0.5f, 2}, engine::Quat::identity());
        auto& box = *o.get<BoxDescription>();
        box.instanceNo = number;
        return box;
    }
    // The default of -99 keeps a missing record apart from a saved 0.
    int placesFilled(int n) { return store(w).getInt(keys::join(n, keys::BPlacesFilled), -99); }
};

// Sets 8 units against a rack of 5 slots with 2 taken. The record goes from 8 to 7 at the call, to
// 6 after 0.2 s and to 5 after 0.4 s, when the rack is full and the transfer ends with units left
// over.
TEST_F(Boxes, ACrateHandsOverAsManyUnitsAsTheRackHasFreeSlotsOneEveryFifthOfASecond) {
    auto parts = testing::makeRack(w.world(), "Shelf", "Food", 5);
    BoxDescription& box = spawnCrate(3);
    w.step();
    auto* crate = box.object().get<FoodCrate>();
    ASSERT_EQ(crate->Pos_list->size(), 8u);
    EXPECT_EQ(box.clothes, crate->Pos_list);  // the box and the crate share one list
    parts.rack->ItemName = "Dog Food";
    // Set by hand, so slots 0 and 1 count as taken while the rack's items list stays empty. That
    // is why items[0] is looked for on slot 2 at the end of the test.
    parts.rack->occupied = 2;  // three slots left
    crate->IA = *parts.rack;
    crate->DoJumping();
    // The first unit leaves at once, then one every 0.2 s while the rack takes them.
    EXPECT_EQ(placesFilled(3), 7);
    EXPECT_EQ(parts.rack->items.size(), 1u);
    // Nine frames, one short of the interval; the tenth frame, run next, has to release the second
    // unit.
    w.run(0.18f);
    EXPECT_EQ(placesFilled(3), 7);
    w.run(0.02f);
    EXPECT_EQ(placesFilled(3), 6);
    w.run(0.2f);
    EXPECT_EQ(placesFilled(3), 5);
    EXPECT_TRUE(parts.rack->full);
    // Five more intervals pass while the crate still holds 5 units, so a transfer that ignored the
    // full rack would show here. The wait also gives the last hop time to land.
    w.run(1);
    EXPECT_EQ(placesFilled(3), 5);
    EXPECT_EQ(crate->Pos_list->size(), 5u);
    EXPECT_EQ(parts.rack->items.size(), 3u);
    // The units hop onto their slots.
    for (int i = 0; i < 3; ++i) {
        engine::Object* u = parts.rack->items[static_cast<size_t>(i)].get();
        engine::Object* slot = parts.rack->Pos_list[static_cast<size_t>(i + 2)].get();
        EXPECT_EQ(u->parent(), slot);
        EXPECT_LT(engine::distance(u->position(), slot->position()), 1e-4f);
    }
    EXPECT_FALSE(lm.SetPricePanel->activeSelf());  // the crate is not empty
}

// A saved price is what tells a priced product from a new one. The crate holds a single Puppy, so
// the first hand-over empties it, and the panel is checked on both sides of its due time of 0.2 +
// 0.4 = 0.6 s: still closed after 29 frames, open after the 30th.
TEST_F(Boxes, EmptyingANeverPricedProductOpensThePricePanelAndAPricedOneDoesNot) {
    for (bool priced : {false, true}) {
        SCOPED_TRACE(priced);
        // Used in place of the fixture's world and made anew for each case, so a panel opened in
        // the unpriced case cannot linger into the priced one.
        engine::testing::World fresh;
        auto& catalog = testing::makeCatalog(fresh.world(),
                                             {testing::crateItem("Puppy", ItemCategory::CageRack, 1, 120)});
        auto& ledger = testing::makeLedger(fresh.world());
        testing::makeAvailableSpace(fresh.world());
        if (priced) store(fresh).setFloat(keys::priceOf("Puppy"), 150);
        auto parts = testing::makeRack(fresh.world(), "Cage", "Dog", 3);
        auto& o = fresh->instantiate(catalog.AllItemData[0].delivery_Prefab);
        fresh.step();
        auto* crate = o.get<FoodCrate>();
        crate->IA = *parts.rack;
        crate->DoJumping();  // the only unit leaves now
        ASSERT_TRUE(crate->Pos_list->empty());
        // The routine notices the empty crate 0.2 s later; the panel follows 0.4 s after that.
        fresh.run(0.58f);
        EXPECT_FALSE(ledger.SetPricePanel->activeSelf());
        fresh.run(0.02f);
        EXPECT_EQ(ledger.SetPricePanel->activeSelf(), !priced);
        if (!priced) {
            EXPECT_EQ(ledger.temp_price_name, "Puppy");
            EXPECT_EQ(ledger.Cost_txt->text, "$120.00");  // an animal crate is priced per whole unit
        }
    }
}

// The three crates cover a partial record, a saved 0 and no record. If a saved 0 were taken for a
// missing record, an emptied crate would be full again at the next start.
TEST_F(Boxes, ACrateKeepsOnlyTheUnitsItsRecordSays) {
    BoxDescription& some = spawnCrate(4, 3);
    BoxDescription& none = spawnCrate(5, 0);
    BoxDescription& fresh = spawnCrate(6);
    w.step();
    EXPECT_EQ(some.clothes->size(), 3u);
    EXPECT_EQ(none.clothes->size(), 0u);
    EXPECT_EQ(fresh.clothes->size(), 8u);
    // The lists are checked after one frame, the unit objects under the crate after a second one,
    // so a removal that takes effect at the end of a frame still counts.
    w.step();
    EXPECT_EQ(some.object().getAllInChildren<ItemIDs>().size(), 3u);
    EXPECT_EQ(none.object().getAllInChildren<ItemIDs>().size(), 0u);
    EXPECT_EQ(none.object().get<FoodCrate>()->available, 0);
}

TEST_F(Boxes, TheCratesPriceTextShowsTheSavedPriceInCents) {
    // A first price is the cost times the market factor, which need not fall on a cent.
    struct Case {
        float saved;
        const char* shown;
    };
    // 7.256 rounds up to the cent. 0.125 has an exact binary value, so it is a true tie, and it
    // goes to the even digit: $0.12, not $0.13. A whole amount shows no decimals.
    for (Case c : {Case{7.256f, "$7.26"}, Case{0.125f, "$0.12"}, Case{150, "$150"}}) {
        SCOPED_TRACE(c.shown);
        store(w).setFloat(keys::priceOf("Dog Food"), c.saved);
        BoxDescription& box = spawnCrate(20);
        auto* crate = box.object().get<FoodCrate>();
        crate->setprice_txt = box.object().add<engine::Text>();
        w.step();
        crate->SetPrice();
        EXPECT_EQ(crate->setprice_txt->text, c.shown);
    }
}

// The axes get different values so that a swapped pair would fail. The keys are written out as
// literals, number first, which pins the names existing saves depend on: a change in how they are
// joined would fail here.
TEST_F(Boxes, SaveWritesTheRecordAndInitializeBoxWritesItASecondLater) {
    BoxDescription& box = spawnCrate(12);
    w.step();
    box.object().setPosition({1.5f, 0.25f, -3});
    box.object().setEulerAngles({0, 90, 0});
    box.InitializeBox();
    w.run(0.98f);
    EXPECT_FALSE(store(w).has("12BPosX"));
    w.run(0.04f);
    EXPECT_FLOAT_EQ(store(w).getFloat("12BPosX"), 1.5f);
    EXPECT_FLOAT_EQ(store(w).getFloat("12BPosY"), 0.25f);
    EXPECT_FLOAT_EQ(store(w).getFloat("12BPosZ"), -3);
    EXPECT_NEAR(store(w).getFloat("12BRotationY"), 90, 1e-3f);
    EXPECT_EQ(store(w).getString("12BBoxType"), "Cloth");
    EXPECT_EQ(store(w).getInt("12BPlacesFilled"), 8);
    EXPECT_EQ(store(w).getInt("12BItemType"), 0);
    // The save adds no availability mark. That mark is kept apart from the rest of the record, and
    // StartLerp clears it when a box is binned.
    EXPECT_FALSE(store(w).has("12Bavailable"));
}

// The order matters: the mark is cleared before the flight starts, so a game ended while the box
// is in the air does not bring it back. The lid opens at the start, closes on the arrival frame,
// and the object lives one frame longer.
TEST_F(Boxes, ABinnedBoxIsMarkedGoneAtOnceShrinksOnItsWayAndIsDestroyedTheFrameAfterArriving) {
    BinManager* bin;
    engine::Object* drop;
    {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("Bin");
        o.setPosition({4, 0, 4});
        bin = &o.add<BinManager>();
        drop = &o.createChild("Drop");
        drop->setLocalPosition({0, 1, 0});
        bin->bin_place_Position = *drop;
        auto& lid = o.add<engine::Animator>();
        lid.addState("Idle");
        lid.addState("Open");
        lid.addState("Close");
    }
    BoxDescription& box = spawnCrate(7);
    // Set to 1 first, so that the 0 read later has to come from StartLerp and not from a missing
    // key.
    store(w).setInt("7Bavailable", 1);
    w.step();
    // The handle turns false once the object is destroyed, whereas the box reference would dangle.
    // After StartLerp the test therefore goes through the handle alone.
    engine::Handle<engine::Object> handle(box.object());
    box.StartLerp(*bin->BinLocation());
    EXPECT_EQ(store(w).getInt("7Bavailable"), 0);
    EXPECT_EQ(bin->anim->currentState(), "Open");
    float lastDistance = 1e9f;
    int frames = 0;
    // Stops on the first frame within kArrival of the drop point. The limit of 500 frames, 10 s,
    // keeps a box that never arrives from hanging the test.
    while (handle && engine::distance(handle->position(), drop->position()) >= BoxDescription::kArrival &&
           frames < 500) {
        w.step();
        ++frames;
        if (!handle) break;
        float d = engine::distance(handle->position(), drop->position());
        EXPECT_LE(d, lastDistance);
        lastDistance = d;
    }
    ASSERT_TRUE(handle) << "destroyed before it was seen arriving";
    // Arrival is judged by distance, not by size: the box has begun to shrink but has not reached
    // kBinScale when it gets there.
    EXPECT_LT(handle->localScale().x, 1.f);
    EXPECT_GT(handle->localScale().x, BoxDescription::kBinScale);
    EXPECT_EQ(bin->anim->currentState(), "Close");
    w.step();
    EXPECT_FALSE(handle);
    auto sounds = testing::playedClips(w);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "click7"), sounds.end());
}

// Units leave from the back of the list. Placements(3) cuts 8 units to the first three and hides
// the rest; Moving then hands out the third and records the 2 that remain. With nothing left,
// Moving returns null, so a caller has to check its result.
TEST_F(Boxes, PlacementsKeepsTheFirstUnitsAndMovingTakesTheLastOut) {
    BoxDescription& box = spawnCrate(9);
    w.step();
    // Both pointers are taken before Placements shortens the list; afterwards index 3 would be out
    // of range.
    ItemIDs* third = (*box.clothes)[2].get();
    ItemIDs* fourth = (*box.clothes)[3].get();
    box.Placements(3);
    EXPECT_EQ(box.clothes->size(), 3u);
    EXPECT_FALSE(fourth->object().activeSelf());
    EXPECT_EQ(box.Moving(), third);
    EXPECT_EQ(placesFilled(9), 2);
    box.Placements(0);
    EXPECT_EQ(box.Moving(), nullptr);
}

// The choice is made in the first frame. With an empty names list the label keeps its old text and
// a warning is logged; with two names either one passes, as the test does not fix which is picked.
TEST(CartonBox, ShowsOneOfItsNamesOrWarnsWhenItHasNone) {
    engine::testing::World w;
    CartonBox* empty;
    CartonBox* named;
    {
        engine::World::BuildScope scope(w.world());
        empty = &w.spawn<CartonBox>("Empty");
        empty->NameText = empty->object().add<engine::Text>();
        empty->NameText->text = "before";
        named = &w.spawn<CartonBox>("Named");
        named->NameText = named->object().add<engine::Text>();
        named->names = {"Fragile", "This side up"};
    }
    w.step();
    EXPECT_EQ(empty->NameText->text, "before");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "No names provided in the array."));
    EXPECT_TRUE(named->NameText->text == "Fragile" || named->NameText->text == "This side up");
}

// ---- restoring at start ----------------------------------------------------------------------

struct Restore : ::testing::Test {
    engine::testing::World w;
    // A member rather than a local of start, so a test can drop a product before the scene is
    // built and leave saved boxes that refer to it.
    std::vector<GameManager::ItemData> catalog{
        testing::crateItem("Dog Food", ItemCategory::Food, 8, 24, 0),
        testing::crateItem("Puppy", ItemCategory::CageRack, 1, 120, 1)};

    // Writes a complete record, as if an earlier session had saved box n. The x position equals n,
    // so a restored box also shows by its place which record it came from. The itemtype is used as
    // an index into the templates given to start.
    void record(int n, int itemtype, int units, std::string type = "Cloth", int available = 1) {
        auto& s = store(w);
        s.setFloat(keys::join(n, keys::BPosX), static_cast<float>(n));
        s.setFloat(keys::join(n, keys::BPosY), 0.5f);
        s.setFloat(keys::join(n, keys::BPosZ), 2);
        s.setFloat(keys::join(n, keys::BRotationX), 0);
        s.setFloat(keys::join(n, keys::BRotationY), 45);
        s.setFloat(keys::join(n, keys::BRotationZ), 0);
        s.setString(keys::join(n, keys::BBoxType), type);
        s.setInt(keys::join(n, keys::BPlacesFilled), units);
        s.setInt(keys::join(n, keys::BItemType), itemtype);
        s.setInt(keys::join(n, keys::Bavailable), available);
    }
    // Builds the scene but runs no frame, so the store must already hold the records and the box
    // count. The order of templates matters, since saved item types index into it.
    SaveManager& start(std::vector<engine::Template> templates) {
        testing::makeCatalog(w.world(), catalog);
        engine::World::BuildScope scope(w.world());
        auto& sm = w.spawn<SaveManager>("SaveManager");
        sm.furnitureboxesPrefab = std::move(templates);
        return sm;
    }
    std::vector<BoxDescription*> boxes() { return w->findComponents<BoxDescription>(); }
};

// The record itself is complete and marked available, so the missing TotalCBoxes alone keeps the
// box from coming back.
TEST_F(Restore, NothingIsRestoredWithoutABoxCount) {
    record(1, 0, 8);
    start({catalog[0].delivery_Prefab});
    w.run(1);
    EXPECT_TRUE(boxes().empty());
}

// Box n is due at 0.1 + (n - 1) x 0.2 s. Numbers 1 to 9 have no record here yet still use up their
// turns, which puts box 10 on frame 95 and not on the first one.
TEST_F(Restore, EveryBoxNumberTakesAFifthOfASecondWhetherOrNotItIsRestored) {
    store(w).setInt(keys::TotalCBoxes, 10);
    record(10, 1, 1);
    start({catalog[0].delivery_Prefab, catalog[1].delivery_Prefab});
    w.step(94);  // 1.88 s
    EXPECT_TRUE(boxes().empty());
    w.step();  // 1.9 s = 0.1 + 9 x 0.2
    auto found = boxes();
    ASSERT_EQ(found.size(), 1u);
    BoxDescription& box = *found[0];
    EXPECT_EQ(box.instanceNo, 10);
    EXPECT_EQ(box.object().name(), "Puppy(Clone)");
    EXPECT_EQ(box.object().position(), (engine::Vec3{10, 0.5f, 2}));
    EXPECT_NEAR(box.object().eulerAngles().y, 45, 1e-3f);
    // The record already held 1, so this checks that the save following a restore keeps the item
    // type; a wrong one would bring back another product at the next start.
    w.run(1.02f);  // saved again a second after the restore
    EXPECT_EQ(store(w).getInt("10BItemType"), 1);
}

// At 0.2 s a number, a walk to the largest 32-bit count would go on for over 13 years. The end is
// set by the last record, 5, and not by the first gap: 1, 2 and 4 are missing and box 5 still
// comes back.
TEST_F(Restore, ADamagedHugeBoxCountEndsTheWalkAtTheLastSavedBox) {
    store(w).setInt(keys::TotalCBoxes, std::numeric_limits<std::int32_t>::max());
    record(3, 0, 2);
    record(5, 1, 1);
    SaveManager& sm = start({catalog[0].delivery_Prefab, catalog[1].delivery_Prefab});
    w.step(45);  // 0.9 s = 0.1 + 4 x 0.2: box 5 is due
    std::vector<int> numbers;
    for (auto* b : boxes()) numbers.push_back(b->instanceNo);
    EXPECT_EQ(numbers, (std::vector<int>{3, 5}));
    EXPECT_EQ(w->scheduler().countFor(&sm), 0) << "nothing is left to walk after the last record";
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "TotalCBoxes"));
}

// Box 2 shows that an empty box is still a box and returns with 0 units. Box 3 is held back by its
// mark and box 4 by its type. The last number, 5, is due at 0.9 s, inside the 1.2 s run.
TEST_F(Restore, OnlyAvailableFurnitureAndClothBoxesComeBackWithTheirUnitsInside) {
    store(w).setInt(keys::TotalCBoxes, 5);
    record(1, 0, 3);
    record(2, 0, 0);
    record(3, 0, 8, "Furniture", 0);
    record(4, 0, 8, "Trash");
    record(5, 1, 1, "Furniture");
    start({catalog[0].delivery_Prefab, catalog[1].delivery_Prefab});
    w.run(1.2f);
    std::vector<int> numbers, units;
    for (auto* b : boxes()) {
        numbers.push_back(b->instanceNo);
        units.push_back(static_cast<int>(b->clothes->size()));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(units, (std::vector<int>{3, 0, 1}));
}

// Two kinds of bad record are covered: an index outside the templates, above and below, and a
// valid index whose product has left the catalog. Box 4 comes after all three, so its return
// proves that the walk went on.
TEST_F(Restore, ABadRecordIsSkippedWithAnErrorAndTheOthersStillComeBack) {
    catalog.pop_back();  // "Puppy" is no longer sold
    store(w).setInt(keys::TotalCBoxes, 4);
    record(1, 7, 8);   // no template 7
    record(2, -1, 8);  // nor -1
    record(3, 1, 1);   // the template of a product the catalog does not have
    record(4, 0, 8);
    // The Puppy template is made by hand because its catalog entry was just removed. Index 1
    // therefore resolves, and box 3 fails at the later catalog lookup.
    start({catalog[0].delivery_Prefab, testing::crateTemplate("Puppy", ItemCategory::CageRack, 1, 1)});
    w.run(1.2f);
    auto found = boxes();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->instanceNo, 4);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "saved box 1 names box template 7"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "saved box 2 names box template -1"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "saved box 3: no catalog record named 'Puppy'"));
}

}  // namespace
}  // namespace game
