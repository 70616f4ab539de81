// The working day in the real shop, through the player's look and taps: the sign opens and closes the
// shop, the HUD clock runs from the first opening, and customers come in from the street ends.
#include <gtest/gtest.h>

#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

TEST(WorkingDay, TheSignOpensTheShopStartsTheClockAndLetsCustomersIn) {
    scenes_testing::ShopPlayer p;
    EXPECT_EQ(p.text("HUD/Clock"), "08:00AM");
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Closed"));
    EXPECT_FALSE(p.shown("ActionButtons/OpenShop")) << "offered only while the sign is looked at";

    p.lookAt(p.at("Shop/OpenCloseSign").position());
    p.w.run(0.5f, kDt);  // the view catches up with the eye
    ASSERT_TRUE(p.shown("ActionButtons/OpenShop"));
    EXPECT_TRUE(p.tap("ActionButtons/OpenShop"));
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Open"));
    EXPECT_FALSE(p.shown("Shop/OpenCloseSign/Closed"));
    EXPECT_EQ(p.text("HUD/Clock"), "08:01AM");

    // A customer walks in from a street end at once.
    auto customers = p.w->findComponents<game::CustomerAI>();
    ASSERT_EQ(customers.size(), 1u);
    engine::Vec3 from = customers[0]->object().position();
    EXPECT_NEAR(std::abs(from.x), 20, 0.5f);
    p.w.run(7, kDt);
    EXPECT_EQ(p.text("HUD/Clock"), "08:11AM");
    EXPECT_GT(engine::distance(customers[0]->object().position(), from), 5) << "it walks";
    EXPECT_LE(p.w->findComponents<game::CustomerAI>().size(), 4u);

    // Closed again: no one new comes, the clock runs on.
    EXPECT_TRUE(p.tap("ActionButtons/OpenShop"));
    EXPECT_TRUE(p.shown("Shop/OpenCloseSign/Closed"));
    size_t inside = p.w->findComponents<game::CustomerAI>().size();
    p.w.run(4.2f, kDt);
    EXPECT_LE(p.w->findComponents<game::CustomerAI>().size(), inside);
    EXPECT_EQ(p.text("HUD/Clock"), "08:17AM");
}

}  // namespace
