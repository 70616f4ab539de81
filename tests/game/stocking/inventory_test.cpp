/*
 * Checks the single-item hand of Inventory: taking, swapping, dropping, destroying and refusing
 * items. The fixture builds a player with a small item database and one hold point, and each test
 * passes objects from item() to AddItem. An item is looked up by id in the database, and its entry
 * names the hold point it is parented to. Most effects are checked without a step because they
 * happen inside the call; only destruction needs a frame to take effect.
 */
#include "game/stocking/inventory.h"

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/testing/test_world.h"

namespace game {
namespace {

struct Hand : ::testing::Test {
    engine::testing::World w;
    Inventory* inv = nullptr;
    engine::Object* hold = nullptr;

    Hand() {
        engine::World::BuildScope scope(w.world());
        auto& body = w->create("Player");
        inv = &body.add<Inventory>();
        auto& db = body.add<ItemsDatabase>();
        // The second value is the item id and the last is the index into handsPos, so both items
        // use hold point 0, the only one.
        db.Items = {{"Garbage", 5, {}, 0}, {"FootPrintCleaner", 6, {}, 0}};
        inv->database = db;
        hold = &body.createChild("Hand");
        hold->setPosition({0, 1.2f, 0.5f});
        inv->handsPos.emplace_back(*hold);
        // A held item is moved to layer 11 and goes to layer 8 when dropped; the two differ so
        // that a test can tell which was applied.
        inv->itemCameraLayerID = 11;
        inv->itemLayerID = 8;
        // The button is not hidden here, so finding it inactive at the start of a test shows that
        // Inventory hid it.
        inv->DropButton = w->create("DropButton").add<engine::Button>();
    }
    engine::Object& item(const std::string& name, int id, const std::string& dropSound) {
        engine::World::BuildScope scope(w.world());
        auto& o = w->create(name);
        // Away from the hand, so a matching position after AddItem proves that the item was moved.
        o.setPosition({3, 0, 3});
        o.add<engine::RigidBody>();
        auto& it = o.add<Item>();
        it.itemID = id;
        it.dropSound = {dropSound};
        return o;
    }
};

TEST_F(Hand, TakingASecondItemDropsTheFirstWithItsSound) {
    EXPECT_FALSE(inv->DropButton->object().activeSelf());
    EXPECT_EQ(inv->CurrentItemID, -1);
    auto& bag = item("Bag", 5, "thud");
    inv->AddItem(5, bag);
    EXPECT_EQ(bag.parent(), hold);
    EXPECT_EQ(bag.position(), hold->position());
    EXPECT_EQ(bag.layer(), 11);
    // While held, the body must not be driven by physics, or it would fall away from the hand.
    EXPECT_TRUE(bag.get<engine::RigidBody>()->isKinematic);
    EXPECT_TRUE(inv->DropButton->object().activeSelf());

    auto& mop = item("Mop", 6, "clack");
    inv->AddItem(6, mop);
    EXPECT_EQ(bag.parent(), nullptr);
    EXPECT_EQ(bag.layer(), 8);
    EXPECT_FALSE(bag.get<engine::RigidBody>()->isKinematic);
    auto sounds = w->service<engine::Audio>().history();
    // One sound only: taking an item is silent, and the mop is still held, so its own drop sound
    // has not played.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "thud");
    EXPECT_EQ(inv->CurrentItemID, 6);
    EXPECT_EQ(inv->CurrentItem.get(), &mop);
}

TEST_F(Hand, HoldingTheFootprintItemHidesTheFootprintsMessagesUntilItIsDropped) {
    interactObjsMessage* print;
    {
        engine::World::BuildScope scope(w.world());
        print = &w->create("Dirty FootPrint(Clone)").add<interactObjsMessage>();
        // Starts as shown, so the false checked after AddItem comes from taking the item.
        print->isMessageShow = true;
    }
    auto& mop = item("Mop", 6, "");
    inv->AddItem(6, mop);
    EXPECT_FALSE(print->isMessageShow);
    inv->DropItem();
    EXPECT_TRUE(print->isMessageShow);
    EXPECT_FALSE(inv->DropButton->object().activeSelf());
    inv->DropItem();  // nothing held: nothing happens
    EXPECT_EQ(inv->CurrentItemID, -1);
}

TEST_F(Hand, AnItemWithoutAHoldPointIsRefusedAndTheHeldOneStays) {
    struct Case {
        int id;
        const char* error;
    };
    inv->database->Items.push_back({"Mislaid", 7, {}, 3});  // hold point 3 of 1
    inv->database->Items.push_back({"Backwards", 8, {}, -1});
    // The three refusals are an id missing from the database, an index past the last hold point,
    // and a negative index.
    const Case cases[] = {{9, "does not list item id 9"},
                          {7, "no hold point 3 for item id 7"},
                          {8, "no hold point -1 for item id 8"}};
    auto& bag = item("Bag", 5, "thud");
    inv->AddItem(5, bag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto& odd = item("Odd", c.id, "clack");
        // The new item has to be checked before the held one is let go. In the reverse order a
        // refusal would leave the hand empty.
        inv->AddItem(c.id, odd);
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(odd.parent(), nullptr);
        EXPECT_EQ(inv->CurrentItemID, 5) << "the bag is still held";
        EXPECT_EQ(inv->CurrentItem.get(), &bag);
        EXPECT_EQ(bag.parent(), hold);
        EXPECT_TRUE(inv->DropButton->object().activeSelf());
    }
    EXPECT_TRUE(w->service<engine::Audio>().history().empty()) << "nothing was dropped";
}

TEST_F(Hand, RemovingDestroysTheHeldItem) {
    auto& bag = item("Bag", 5, "");
    engine::Handle<engine::Object> h(bag);
    inv->AddItem(5, bag);
    inv->RemoveItem();
    // Destruction takes effect with the step; the handle reads false only afterwards.
    w.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(inv->CurrentItemID, -1);
    EXPECT_FALSE(inv->DropButton->object().activeSelf());
}

TEST_F(Hand, PuttingTheFootprintCleanerAwayShowsTheFootprintsMessagesAgain) {
    interactObjsMessage* print;
    {
        engine::World::BuildScope scope(w.world());
        print = &w->create("Dirty FootPrint(Clone)").add<interactObjsMessage>();
        print->isMessageShow = true;
    }
    inv->AddItem(6, item("Mop", 6, ""));
    ASSERT_FALSE(print->isMessageShow);
    // Removal destroys the item instead of dropping it, but must bring the messages back just as
    // DropItem does.
    inv->RemoveItem();
    EXPECT_TRUE(print->isMessageShow);
}

}  // namespace
}  // namespace game
