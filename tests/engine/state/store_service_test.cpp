/*
 * Follows the dirty flag of the saved-state store through its three write triggers: the timer,
 * focus loss and a restart that reads the values back.
 */
#include <gtest/gtest.h>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"

namespace {

TEST(Store, ChangesReachTheFileAfterASecondOnFocusLossAndAtQuit) {
    engine::testing::World w;
    auto& store = w->service<engine::Store>();
    EXPECT_EQ(store.file(), w.dataDir() / "saved_state.db");

    store.setFloat("Cash", 1500);
    w.step(10, 0.05f);  // half a second
    EXPECT_TRUE(store.dirty());
    // Brings the total to 1.1 s, just past the one-second interval, where 0.5 s had to leave the
    // change unwritten.
    w.step(12, 0.05f);
    EXPECT_FALSE(store.dirty()) << "about once a second while something changed";

    store.setInt("Level", 2);
    w->setFocus(false);
    EXPECT_FALSE(store.dirty()) << "focus loss writes at once";

    store.setString("ShopName", "Paws");
    w.restart();  // quit and start again on the same folder
    auto& again = w->service<engine::Store>();
    EXPECT_FLOAT_EQ(again.getFloat("Cash"), 1500);
    EXPECT_EQ(again.getInt("Level"), 2);
    EXPECT_EQ(again.getString("ShopName"), "Paws");
}

}  // namespace
