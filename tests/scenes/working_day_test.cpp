// The working day in the real shop, through the player's look and taps: the sign opens and closes the
// shop, the HUD clock runs from the first opening, and customers come in from the street ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The player standing just inside the door, where every customer walks in: they go around him.
TEST(WorkingDay, CustomersWalkAroundThePlayerStandingInTheirWay) {
    scenes_testing::ShopPlayer p;
    p.walk({{0, 2.6f}});
    p.lookAt(p.at("Shop/OpenCloseSign").position());
    p.w.run(0.5f, kDt);
    ASSERT_TRUE(p.tap("ActionButtons/OpenShop"));
    p.lookAt(p.body().object().position() + engine::Vec3{0, 0, 5});  // facing into the shop, standing
    const engine::Vec3 body = p.feet();
    float closest = 100, pushed = 0;
    int passed = 0;
    std::vector<engine::Handle<game::CustomerAI>> counted;
    for (int i = 0; i < 1500; ++i) {
        p.w.step(1, kDt);
        pushed = std::max(pushed, engine::distance(p.feet(), body));
        for (auto* c : p.w->findComponents<game::CustomerAI>()) {
            engine::Vec3 at = c->object().position();
            float d = std::hypot(at.x - body.x, at.z - body.z);
            closest = std::min(closest, d);
            // A customer that got past the player, deeper into the shop.
            bool known =
                std::any_of(counted.begin(), counted.end(), [c](const auto& h) { return h.get() == c; });
            if (at.z > body.z + 1 && !known) {
                counted.emplace_back(*c);
                ++passed;
            }
        }
    }
    EXPECT_GE(passed, 2) << "customers came past";
    EXPECT_GT(closest, 0.6f) << "no customer (0.35 m) walked through the player (0.35 m)";
    EXPECT_LT(pushed, 0.1f) << "nor pushed him aside";
}

}  // namespace
