// The working day: the clock, opening and closing, the end of the day, the tax and the spawner.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "engine/render/sky.h"
#include "tests/game/customers/customer_fixtures.h"

namespace game::testing {
namespace {

struct ClockCase {
    int hours, minutes;
    bool tutorialDone;
    const char* shown;  // after the tick that opening starts
    int weekdays;       // advances on that tick
};

TEST(CustomerManager, ClockTicksOnceAndAdvancesTheWeekdayAtOneAndAtMidnight) {
    const ClockCase cases[] = {
        {8, 0, true, "08:01AM", 0},    {8, 59, true, "09:01AM", 0}, {12, 59, true, "13:01PM", 1},
        {22, 59, false, "00:01AM", 1}, {9, 5, true, "09:06AM", 0},
    };
    for (const ClockCase& c : cases) {
        engine::testing::World w;
        Shop shop = makeShop(w, c.tutorialDone);
        w.step();
        int day = shop.lm.Day;
        shop.cm.hours = c.hours;
        shop.cm.minutes = c.minutes;
        shop.cm.OpenShop();
        EXPECT_EQ(shop.cm.time->text, c.shown) << c.hours << ":" << c.minutes;
        EXPECT_EQ(shop.lm.Day, (day + c.weekdays) % 7) << c.hours << ":" << c.minutes;
    }
}

TEST(CustomerManager, ReopeningTheShopKeepsOneClock) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    w.step();
    shop.cm.OpenShop();
    shop.cm.OpenShop();  // closed: the clock keeps running
    EXPECT_FALSE(shop.cm.open);
    shop.cm.OpenShop();
    w.run(0.7f * 10 + 0.01f);
    EXPECT_EQ(shop.cm.time->text, "08:11AM");
}

/// A sign on layer 11 in front of a main camera, with its open and closed faces.
struct Sign {
    engine::Object& sign;
    engine::Object& button;
};
Sign addSign(Shop& shop) {
    engine::World::BuildScope scope(shop.w.world());
    auto& cam = shop.w->create("MainCamera");
    cam.add<engine::Camera>().isMain = true;
    cam.setPosition({0, 2, -8});
    auto& sign = shop.w->create("Sign");
    sign.setPosition({0, 2, -2});
    sign.setTag("openshop");
    sign.setLayer(11);
    sign.add<engine::BoxCollider>().size = {2, 1, 0.1f};
    sign.add<engine::Outline>().setEnabled(false);
    shop.cm.Open = sign.createChild("Open");
    shop.cm.Open->setActive(false);
    shop.cm.Close = sign.createChild("Closed");
    shop.cm.openshop = 1u << 11;
    auto& button = shop.w->create("ShopButton");
    button.setActive(false);
    shop.cm.Shop_btn = button;
    return {sign, button};
}

TEST(CustomerManager, TheDayEndsAfterSevenOnlyOnceTheTutorialIsDone) {
    for (bool done : {true, false}) {
        engine::testing::World w;
        Shop shop = makeShop(w, done);
        Sign s = addSign(shop);
        w.step();
        EXPECT_TRUE(s.button.activeSelf());
        EXPECT_TRUE(s.sign.get<engine::Outline>()->enabled());
        shop.cm.OpenShop();
        EXPECT_TRUE(shop.cm.Open->activeSelf());
        EXPECT_FALSE(shop.cm.Close->activeSelf());
        w.run(453);
        EXPECT_FALSE(shop.cm.dayOver());
        w.run(4);
        EXPECT_EQ(shop.cm.dayOver(), done);
        if (!done) {
            EXPECT_TRUE(shop.cm.open);
            EXPECT_EQ(shop.cm.time->text, "19:04PM");
            continue;
        }
        EXPECT_EQ(shop.cm.time->text, "19:01PM");
        EXPECT_FALSE(shop.cm.open);
        EXPECT_TRUE(shop.cm.Close->activeSelf());
        EXPECT_FALSE(s.sign.get<engine::BoxCollider>()->enabled());
        w.step();
        EXPECT_FALSE(s.button.activeSelf()) << "the sign can no longer be targeted";
        // Whatever else calls it, the shop stays closed, and the clock stays stopped.
        shop.cm.OpenShop();
        EXPECT_FALSE(shop.cm.open);
        w.run(5);
        EXPECT_EQ(shop.cm.time->text, "19:01PM");
    }
}

TEST(CustomerManager, TheNextDayIsOfferedOnceTheLastCustomerHasBegunToLeave) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    auto& dayend = w->create("DayEndPanel");
    auto& none = w->create("NoNewCustomers");
    auto& next = w->create("NextDay");
    auto& loading = w->create("Loading");
    for (engine::Object* o : {&dayend, &none, &next, &loading}) o->setActive(false);
    shop.cm.dayendpanel = dayend;
    shop.cm.nonewcus = none;
    shop.cm.NextDay = next;
    shop.cm.Loading = loading;
    TestRack& rack = addRack(w.world(), shop.spaces, "Food", 0);
    stock(w.world(), rack, "Dog Food", 4);
    w.step();
    shop.cm.hours = 19;
    shop.cm.OpenShop();
    ASSERT_EQ(shop.cm.cus.size(), 1u);
    CustomerAI& inside = *shop.cm.cus.front();
    w.run(0.8f);
    ASSERT_TRUE(shop.cm.dayOver());
    w.step();
    EXPECT_TRUE(dayend.activeSelf());
    EXPECT_FALSE(next.activeSelf());
    inside.CustomerEndMove(0);
    w.run(0.9f);
    EXPECT_FALSE(next.activeSelf()) << "it starts to leave a second after it decided to";
    w.run(0.2f);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_TRUE(none.activeSelf());
    EXPECT_FALSE(dayend.activeSelf());
    shop.cm.MovetoNextDay();
    w.run(0.05f);
    EXPECT_FALSE(loading.activeSelf());
    w.run(0.1f);
    EXPECT_TRUE(loading.activeSelf());
}

TEST(CustomerManager, TheLightFollowsTheSkyOnceDawnIsOver) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    w.step();
    auto& sky = w->service<engine::Sky>();
    shop.cm.OpenShop();
    w.run(0.75f);
    unsigned atDawn = sky.environmentVersion();
    EXPECT_GT(atDawn, 0u);
    w.run(1.1f);
    EXPECT_FLOAT_EQ(sky.material->getFloat("_Exposure"), CustomerManager::kDayExposure);
    EXPECT_EQ(sky.material->getColor("_Tint"), shop.cm.dayColor);
    EXPECT_GT(sky.environmentVersion(), atDawn) << "the day's light, not the night's";
}

TEST(CustomerManager, TaxIsTakenOncePerDayEvenIntoTheRed) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    w.step();
    shop.lm.cashMoney = 30;
    shop.cm.PayTax();
    shop.cm.PayTax();
    EXPECT_FLOAT_EQ(shop.lm.cashMoney, -20);
    EXPECT_FLOAT_EQ(w->service<engine::Store>().getFloat(keys::Cash), -20);
}

TEST(CustomerManager, SpawnsAtOnceOnOpeningAndNeverMoreThanFour) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    w.step();
    shop.cm.OpenShop();
    w.run(5);
    EXPECT_TRUE(shop.cm.cus.empty()) << "no active stand, no customer";

    TestRack& rack = addRack(w.world(), shop.spaces, "Food", 0);
    stock(w.world(), rack, "Dog Food", 2);
    shop.cm.OpenShop();
    shop.cm.OpenShop();
    EXPECT_EQ(shop.cm.cus.size(), 1u) << "a customer appears as the shop opens";
    // Customers that hang about the street (their stand far away) keep the shop full.
    shop.cm.delayBetweenCustomers = 0.1f;
    size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        w.step();
        most = std::max(most, shop.cm.cus.size());
    }
    EXPECT_EQ(most, 4u);
    EXPECT_EQ(w->findComponents<CustomerAI>().size(), 4u);
}

}  // namespace
}  // namespace game::testing
