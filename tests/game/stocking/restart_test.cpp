/*
 * Plays one stocking session, restarts the world and checks that the rack and the boxes come back
 * from the store. The first hub lives in an inner scope and is gone before the restart; only the
 * throw position is kept for comparing. The second hub builds the same rack but no boxes, so any
 * box found later was rebuilt from its saved record.
 */
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/stocking/hub_fixture.h"

namespace game {
namespace {

using testing::store;

TEST(Restart, BoxesAndRacksComeBackAsTheyWereLeft) {
    engine::testing::World tw;
    engine::Vec3 thrownTo;
    {
        testing::Hub h(tw.world());
        auto shelf = h.rack("Shelf", "Food", 10, {1.5f, 1.3f, 3});
        // The fixture makes boxes 1 and 2 directly, so the test writes the matching total itself.
        store(tw).setInt(keys::TotalCBoxes, 2);
        BoxDescription& emptied = h.box("Dog Food", {0, 1.2f, 2.5f}, 1);
        h.box("Cat Food", {-1.2f, 0.2f, 2.5f}, 2);
        h.carry(emptied.object());
        h.aim(shelf.object().position());
        h.step(1);
        h.od->PlaceDog();
        // At 0.02 s a step, 90 steps last 1.8 s, enough for eight units.
        h.step(90);  // eight units, 0.2 s apart
        ASSERT_EQ(shelf.rack->occupied, 8);
        h.aimAtNothing();
        h.step(1);
        h.od->ItemThrow();
        h.step(55);  // saved a second after the throw
        thrownTo = {store(tw).getFloat("1BPosX"), store(tw).getFloat("1BPosY"), store(tw).getFloat("1BPosZ")};
        EXPECT_GT(thrownTo.z, 2.f);  // thrown forward, well away from the hand
        EXPECT_EQ(store(tw).getInt("1BPlacesFilled"), 0);
        EXPECT_EQ(store(tw).getInt("0Shelfoccupied"), 8);
    }
    tw.restart();

    testing::Hub h(tw.world());
    auto shelf = h.rack("Shelf", "Food", 10, {1.5f, 1.3f, 3});
    h.step(1);
    EXPECT_EQ(shelf.rack->items.size(), 8u);
    EXPECT_EQ(shelf.rack->ItemName, "Dog Food");
    EXPECT_EQ(shelf.label->itemName, "Dog Food");
    EXPECT_EQ(tw->findComponents<BoxDescription>().size(), 0u);
    // Steps count from the restart: 1 + 4 make 0.1 s, and the 10 below bring it to 15, or 0.3 s.
    h.step(4);  // 0.1 s: box 1
    auto boxes = tw->findComponents<BoxDescription>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->instanceNo, 1);
    EXPECT_LT(engine::distance(boxes[0]->object().position(), thrownTo), 1e-3f);
    h.step(10);  // 0.3 s: box 2
    boxes = tw->findComponents<BoxDescription>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1]->object().name(), "Cat Food(Clone)");
    // Box 2 has only just appeared and needs a frame of its own before its units are counted.
    h.step(1);
    EXPECT_EQ(boxes[1]->clothes->size(), 8u);
    // The emptied crate lost its units on its first frame and says so in the information panel.
    EXPECT_EQ(boxes[0]->clothes->size(), 0u);
    EXPECT_TRUE(boxes[0]->object().getAllInChildren<ItemIDs>().empty());
    h.aim(boxes[0]->object().position());
    h.step(1);
    EXPECT_EQ(h.od->dname->text, "Dog Food");
    EXPECT_EQ(h.od->dcount->text, "0");
}

}  // namespace
}  // namespace game
