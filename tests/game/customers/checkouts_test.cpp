// The products on the counter: food laid out in slots and tapped into the bag, an animal shown by its
// display model (with the bowl where it needs one), and the products the counter cannot check out.
#include <gtest/gtest.h>

#include "engine/testing/expect.h"
#include "tests/game/customers/checkout_fixtures.h"

namespace game::testing {
namespace {

// Members are built in declaration order, so the world must come first: makeCounter(w) builds in
// it, and cm refers to an object held by c.
struct CheckoutTest : ::testing::Test {
    engine::testing::World w;
    Counter c = makeCounter(w);
    CounterManager& cm = *c.counter;

    // One step runs before the flag goes up, so each test starts in a world that has already
    // ticked once, with Counter on.
    void SetUp() override {
        w.step(1, kDt);
        cm.Counter = true;
    }
    engine::Object& slot(int i) { return *c.food->pos[static_cast<size_t>(i)]; }
    // The display is dereferenced unchecked, so pass only names that have a model; the Parrot of
    // the last test has none.
    engine::Object& model(const char* name) { return c.animals->display(name)->object(); }
};

TEST_F(CheckoutTest, FourFoodProductsFillFourSlotsAndThePaymentWaitsForTheLastBagging) {
    std::vector<engine::Handle<ItemIDs>> bought;
    for (const char* name : {"Dog Food", "Dog Food", "Cat Food", "Fish Flakes"})
        bought.push_back(product(w, name));
    // Slots move when they are tapped, so their resting places are noted first and compared at the
    // end.
    std::vector<engine::Vec3> home;
    for (int i = 0; i < 4; ++i) home.push_back(slot(i).position());
    cm.CustomerOnCounter(bought);
    EXPECT_TRUE(cm.FoodCheckout->activeSelf());
    EXPECT_EQ(c.food->total, 4);
    // The products need this time to settle; the position and scale checks below hold only for the
    // finished movement.
    w.run(0.6f, kDt);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(slot(i).activeSelf());
        engine::Object& item = bought[static_cast<size_t>(i)]->object();
        EXPECT_EQ(item.parent(), &slot(i));
        EXPECT_TRUE(item.activeSelf());
        EXPECT_VEC3_NEAR(item.position(), slot(i).position(), 1e-3f);
        EXPECT_VEC3_NEAR(item.localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}), 1e-3f);
        auto* outline = item.get<engine::Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->enabled());
        EXPECT_EQ(outline->outlineColor, engine::Color::green());
    }

    for (int i = 0; i < 4; ++i) tapOn(w, *c.camera, slot(i));
    // This tap must be ignored. If it counted as another bagging, the payment would be called too
    // early or twice.
    tapOn(w, *c.camera, slot(3));  // again while it is on its way to the bag
    EXPECT_EQ(c.queue->paymentTimes, 0);
    w.run(0.46f, kDt);  // 0.54 s after the fourth tap
    EXPECT_EQ(c.queue->paymentTimes, 0);
    // This is about 0.62 s after the fourth tap, so the last bagging has to end between 0.54 s and
    // 0.62 s.
    w.run(0.08f, kDt);
    EXPECT_EQ(c.queue->paymentTimes, 1);
    // A whole extra second gives a wrongly accepted fifth tap time to show up as a second payment.
    w.run(1, kDt);
    EXPECT_EQ(c.queue->paymentTimes, 1) << "the second tap never counts";
    EXPECT_EQ(c.food->total, 0);
    EXPECT_EQ(c.food->current, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(slot(i).activeSelf()) << i;
        EXPECT_VEC3_NEAR(slot(i).position(), home[static_cast<size_t>(i)]);
        // The handle turns false once its object is destroyed, while the slot itself is only
        // hidden and moved home for the next customer.
        EXPECT_FALSE(bought[static_cast<size_t>(i)]) << "product " << i << " is in the bag";
    }
}

TEST_F(CheckoutTest, TheNextFoodCustomerStartsFromEmptySlots) {
    cm.CustomerOnCounter({product(w, "Dog Food"), product(w, "Cat Food")});
    w.run(0.6f, kDt);
    tapOn(w, *c.camera, slot(0));
    tapOn(w, *c.camera, slot(1));
    w.run(0.7f, kDt);
    ASSERT_EQ(c.queue->paymentTimes, 1);
    // One product follows two, so slot 1 must stay hidden. Counts left over from the first bag
    // would keep the single tap below from completing this one. paymentTimes runs on across
    // customers, hence 2.
    cm.CustomerOnCounter({product(w, "Fish Flakes")});
    w.run(0.6f, kDt);
    EXPECT_TRUE(slot(0).activeSelf());
    EXPECT_FALSE(slot(1).activeSelf());
    tapOn(w, *c.camera, slot(0));
    w.run(0.7f, kDt);
    EXPECT_EQ(c.queue->paymentTimes, 2) << "one product was enough for the second bag";
}

TEST_F(CheckoutTest, AnAnimalShowsItsModelWithTheBowlOnlyWhenItNeedsOne) {
    cm.CustomerOnCounter("Animal", "Goldfish");
    EXPECT_TRUE(cm.AnimalCheckout->activeSelf());
    EXPECT_TRUE(model("Goldfish").activeSelf());
    EXPECT_TRUE(c.animals->fishbowl->activeSelf());
    engine::Vec3 home = model("Goldfish").position();

    tapOn(w, *c.camera, model("Goldfish"));
    tapOn(w, *c.camera, model("Goldfish"));  // still on its way to the bag
    w.run(0.7f, kDt);
    EXPECT_EQ(c.queue->paymentTimes, 1);
    EXPECT_FALSE(model("Goldfish").activeSelf());
    // Unlike a food product, the model is used again, so after the flight it must be hidden and
    // back in its place.
    EXPECT_VEC3_NEAR(model("Goldfish").position(), home);

    // The bowl was shown for the Goldfish, so this also proves that it does not carry over to the
    // next animal.
    cm.CustomerOnCounter("Animal", "Puppy");
    EXPECT_TRUE(model("Puppy").activeSelf());
    EXPECT_FALSE(model("Goldfish").activeSelf());
    EXPECT_FALSE(c.animals->fishbowl->activeSelf());
}

TEST_F(CheckoutTest, AProductWithoutAPriceRecordOrDisplayModelIsRefusedWithAnError) {
    // With a price on record, the missing display model is the only reason left to refuse the
    // Parrot.
    c.ledger->ItemPrices.push_back({"Parrot", 88, {}});
    struct Case {
        const char* name;
        ItemIDs::ItemCategory category;
        bool sellable;
        const char* error;
    };
    using enum ItemIDs::ItemCategory;
    for (const Case& k :
         {Case{"Dog Food", Food, true, nullptr}, Case{"Puppy", Animal, true, nullptr},
          Case{"Cat Food", Food, false, "no price record named 'Cat Food': the customer leaves it"},
          Case{"Parrot", Animal, false, "no counter display model named 'Parrot': the customer leaves it"}}) {
        // Messages of an earlier case would break the zero count of a sellable product or satisfy
        // the search of a refused one.
        w.log().clear();
        auto& o = w->create(k.name);
        auto& id = o.add<ItemIDs>();
        id.Name = k.name;
        id.Category = k.category;
        EXPECT_EQ(cm.Sellable(id), k.sellable) << k.name;
        if (k.error) {
            EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, k.error)) << k.name;
        } else {
            EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0) << k.name;
        }
    }
    // This call goes to the checkout without asking Sellable first. The checkout reports the
    // missing model in its own words, so the messages logged by the loop cannot satisfy the check.
    cm.CustomerOnCounter("Animal", "Parrot");
    EXPECT_TRUE(
        w.log().contains(engine::LogLevel::Error, "the animal checkout has no display model named 'Parrot'"));
}

}  // namespace
}  // namespace game::testing
