// The street in front of the shop, watched from the sidewalk: passers-by walk both ways and vanish
// at the street's ends, the neighbour walks up and down, the pets wander and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/path.h"
#include "game/customers/customer_at_main.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct StreetLife : ::testing::Test, scenes_testing::ShopPlayer {
    game::CustomerAtMain& way(std::string_view name) {
        return *at(std::string("StreetLife/") + std::string(name)).get<game::CustomerAtMain>();
    }
};

TEST_F(StreetLife, FromTheSidewalkPassersByWalkBothWaysAndVanishAtTheStreetEnds) {
    ASSERT_TRUE(walk({{0, 0.8f}, {0, -1.2f}, {0, -3}}));
    lookAt({0, 1.5f, -12});
    struct Way {
        const char* name;
        float z, enter, leave;  // its sidewalk line, where passers-by appear and where they vanish
    };
    const Way ways[] = {{"Westward", -12.6f, 30, -30.5f}, {"Eastward", -5.4f, -30, 30.5f}};
    std::vector<engine::Handle<engine::Object>> first;
    engine::Vec3 neighbourFrom = at("StreetLife/Neighbour").position();
    engine::Object& dog = at("StreetLife/StreetDog");
    int dogMoving = 0, dogStanding = 0;
    engine::Vec3 dogWas = dog.position();
    for (int second = 1; second <= 70; ++second) {
        w.run(1, kDt);
        for (const Way& wy : ways) {
            game::CustomerAtMain& spawner = way(wy.name);
            ASSERT_LE(spawner.activeCount(), 10) << wy.name;
            if (first.size() < 2 && second == 1) {
                ASSERT_FALSE(spawner.activeCustomers.empty()) << wy.name << " has passers-by from the start";
                first.push_back(spawner.activeCustomers.front());
            }
            for (const auto& p : spawner.activeCustomers) {
                engine::Vec3 at = p->position();
                EXPECT_NEAR(at.z, wy.z, 0.01f) << wy.name;
                // Between where they appear and the end of the street, never standing beyond it.
                EXPECT_LE(std::min(wy.enter, wy.leave) - 0.5f, at.x) << wy.name << " at " << second << " s";
                EXPECT_GE(std::max(wy.enter, wy.leave) + 0.5f, at.x) << wy.name << " at " << second << " s";
            }
        }
        float moved = engine::distance(dog.position(), dogWas);
        if (moved > 0.3f) ++dogMoving;
        if (moved < 1e-4f) ++dogStanding;
        dogWas = dog.position();
    }
    // 60 m of street at 1.3 m/s: the first two reached their street ends and are gone.
    for (const auto& p : first) EXPECT_FALSE(p);
    for (const Way& wy : ways) EXPECT_GE(way(wy.name).activeCount(), 5) << wy.name << " stays busy";
    engine::Vec3 neighbour = at("StreetLife/Neighbour").position();
    EXPECT_GT(engine::distance(neighbour, neighbourFrom), 1);
    EXPECT_NEAR(neighbour.z, -1.6f, 0.8f);
    EXPECT_GT(dogMoving, 5);
    EXPECT_GT(dogStanding, 5);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
