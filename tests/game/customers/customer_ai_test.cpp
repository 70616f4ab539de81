// A customer's visit: rack, products, line, counter, payment and the way out, and how it gives up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/nav/nav_mesh.h"
#include "tests/game/customers/customer_fixtures.h"

namespace game::testing {
namespace {

// Both runs use the same three stands and differ only in whether the second one has stock. The
// third is empty in both, so a customer who finds nothing at its own stand has to look for stock
// and not just take any other stand.
TEST(CustomerAI, AtAnEmptyStandGoesToTheFirstStandWithStockOrLeavesAngry) {
    for (bool stockElsewhere : {true, false}) {
        engine::testing::World w;
        Shop shop = makeShop(w);
        TestRack& empty = addRack(w.world(), shop.spaces, "Food", -3);
        TestRack& other = addRack(w.world(), shop.spaces, "Fish", 3);
        addRack(w.world(), shop.spaces, "Fish", 6);
        if (stockElsewhere) stock(w.world(), other, "Goldfish", 1, ItemIDs::ItemCategory::Animal);
        w.step();
        CustomerAI& c = customerAtRack(shop, empty);
        if (stockElsewhere) {
            // The switch of stand is awaited first and the purchase after it, so a failure tells
            // which of the two did not happen.
            ASSERT_TRUE(runUntil(
                w, [&] { return c.shelf.get() == &other; }, 10));
            ASSERT_TRUE(runUntil(
                w, [&] { return c.PurchasedItems.size() == 1; }, 10));
            EXPECT_FALSE(c.Angry->activeSelf());
            EXPECT_EQ(shop.cm.angry_customers, 0);
        } else {
            ASSERT_TRUE(runUntil(
                w, [&] { return c.Angry->activeSelf(); }, 10));
            // Leaving starts soon after the anger, so by the time the icon is seen the animation
            // may already be walking.
            EXPECT_TRUE(c.anim->isInState("Angry") || c.anim->isInState("Walk"));
            EXPECT_EQ(placesTaken(shop.line), 0);
            EXPECT_EQ(shop.cm.angry_customers, 1) << "the day counts it as lost";
        }
    }
}

// The wanted amount is random, so 24 seeds are run and the amounts collected. Customers at a food
// stand and at a pet stand share each world, which shows that the stand decides how many are
// bought and what they are carried in.
TEST(CustomerAI, FoodBuyersWantOneToFourAndOthersExactlyOne) {
    std::set<int> wanted;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        engine::testing::World w(seed);
        Shop shop = makeShop(w);
        TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
        TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 4);
        // Six is more than the four a customer can want, so no food buyer here is turned away for
        // lack of stock.
        stock(w.world(), food, "Dog Food", 6);
        stock(w.world(), pets, "Goldfish", 3, ItemIDs::ItemCategory::Animal);
        w.step();
        CustomerAI& eater = customerAtRack(shop, food);
        CustomerAI& petLover = customerAtRack(shop, pets);
        ASSERT_TRUE(runUntil(
            w, [&] { return !eater.PurchasedItems.empty() && !petLover.PurchasedItems.empty(); }, 10));
        wanted.insert(static_cast<int>(eater.PurchasedItems.size()));
        EXPECT_EQ(petLover.PurchasedItems.size(), 1u);
        // The basket for food, the carrier for a pet.
        EXPECT_TRUE(eater.Cart->activeSelf());
        EXPECT_FALSE(eater.JetBox->activeSelf());
        EXPECT_TRUE(petLover.JetBox->activeSelf());
        EXPECT_FALSE(petLover.Cart->activeSelf());
        // Bought products leave the stand: wanting 4 of the 6 leaves 2.
        EXPECT_EQ(food.items.size(), 6 - eater.PurchasedItems.size());
    }
    // Comparing whole sets proves two things: no amount outside one to four was drawn, and each of
    // the four did occur.
    EXPECT_EQ(wanted, (std::set<int>{1, 2, 3, 4}));
}

// With two products on the stand, a customer wanting one or two buys them, and one wanting three
// or four leaves angry without taking a part of them.
TEST(CustomerAI, AFoodBuyerWantingMoreThanTheStandHoldsLeavesAngry) {
    int angry = 0, bought = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::testing::World w(seed);
        Shop shop = makeShop(w);
        TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
        stock(w.world(), food, "Dog Food", 2);
        w.step();
        CustomerAI& c = customerAtRack(shop, food);
        ASSERT_TRUE(runUntil(
            w, [&] { return c.Angry->activeSelf() || !c.PurchasedItems.empty(); }, 10));
        if (c.Angry->activeSelf()) {
            ++angry;
            // Nothing may be missing from the stand and no place in line may be held after a
            // refusal.
            EXPECT_EQ(food.items.size(), 2u);
            EXPECT_EQ(placesTaken(shop.line), 0);
        } else {
            ++bought;
            EXPECT_LE(c.PurchasedItems.size(), 2u);
        }
    }
    // Both outcomes have to turn up among the 16 seeds, or one of the branches above would never
    // have been checked.
    EXPECT_GT(angry, 0);
    EXPECT_GT(bought, 0);
}

TEST(CustomerAI, TheProductsFlyIntoTheHandAndGoOnTheCounterAtQueue1) {
    engine::testing::World w(3);
    Shop shop = makeShop(w, false);
    TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
    stock(w.world(), food, "Dog Food", 4);
    w.step();
    CustomerAI& c = customerAtRack(shop, food);
    ASSERT_TRUE(runUntil(
        w, [&] { return c.Happy->activeSelf(); }, 10));
    ASSERT_TRUE(runUntil(
        w, [&] { return !shop.counter.foodLaidOut.empty(); }, 20));
    // The food must be handed to the counter in a single call; a second one would lay the same
    // products out again.
    ASSERT_EQ(shop.counter.foodLaidOut.size(), 1u);
    EXPECT_EQ(shop.counter.foodLaidOut[0].size(), c.PurchasedItems.size());
    // Each Dog Food costs 2.5, so three of them would come to 7.5.
    EXPECT_FLOAT_EQ(c.amountToPay, 2.5f * static_cast<float>(c.PurchasedItems.size()));
    // The products are only switched off in the hand and still exist, since the counter needs them
    // later.
    for (const auto& item : c.PurchasedItems)
        EXPECT_FALSE(item->object().activeSelf()) << "put away in the hand";
    auto clips = playedClips(w);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "ding"), clips.end());
    ASSERT_TRUE(runUntil(
        w, [&] { return atCounter(shop, c); }, 20));
    EXPECT_TRUE(c.anim->getBool("waiting"));
}

// A card payer's total is set up as soon as the bag is complete. For cash it depends on the ai
// flag: when on, the set-up comes as the cash starts towards the desk, otherwise when it lands.
// Each way there is exactly one set-up, of 9 for the Goldfish.
TEST(CustomerAI, CardIsReadyAtOnceCashWhenItLandsAndOnlyOnceEitherWay) {
    std::set<std::string> seen;
    for (bool ai : {false, true}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            engine::testing::World w(seed);
            Shop shop = makeShop(w);
            shop.counter.ai = ai;
            TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 0);
            stock(w.world(), pets, "Goldfish", 1, ItemIDs::ItemCategory::Animal);
            w.step();
            CustomerAI& c = customerAtRack(shop, pets);
            ASSERT_TRUE(runUntil(
                w, [&] { return atCounter(shop, c); }, 30));
            shop.line.CustomerPaymentTime();
            shop.line.CustomerPaymentTime();  // a second bag-complete never makes it pay twice
            bool card = c.Card->activeSelf();
            // Exactly one of the two is held out, never both and never neither.
            EXPECT_NE(card, c.Cash->activeSelf());
            EXPECT_TRUE(c.anim->getBool("give"));
            seen.insert(card ? "card" : "cash");
            // The rest of the loop follows the cash to the desk, which a card payer does not do.
            if (card) {
                EXPECT_EQ(shop.counter.setUps, std::vector<float>{9});
                continue;
            }
            EXPECT_TRUE(shop.counter.setUps.empty());
            c.LerpMoneyToDesk();
            EXPECT_EQ(shop.counter.setUps.size(), ai ? 1u : 0u);
            ASSERT_TRUE(runUntil(
                w, [&] { return !c.LerpCash; }, 5));
            EXPECT_FALSE(c.Cash->activeSelf());
            // With ai on the set-up was already made at the start, so the landing must not add a
            // second 9.
            EXPECT_EQ(shop.counter.setUps, std::vector<float>{9}) << "one set-up per sale";
            EXPECT_GE(shop.counter.cashPanels, 1);
        }
    }
    // Whether card or cash is used depends on the seed; both must have come up for both paths to
    // be tested.
    EXPECT_EQ(seen, (std::set<std::string>{"card", "cash"}));
}

TEST(CustomerAI, ASaleApprovedBeforeItReachesTheCounterStillLetsItWalkOut) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 0);
    stock(w.world(), pets, "Goldfish", 1, ItemIDs::ItemCategory::Animal);
    w.step();
    CustomerAI& c = customerAtRack(shop, pets);
    // Only allowed is awaited, not the arrival at the counter, so the payment and ReAssign below
    // reach the customer while it is still on its way.
    ASSERT_TRUE(runUntil(
        w, [&] { return c.allowed; }, 30));
    shop.line.CustomerPaymentTime();
    shop.line.ReAssign();
    EXPECT_FALSE(c.allowed);
    // The reference c is no longer valid once the customer is destroyed, so the wait goes through
    // a handle, which turns false then.
    engine::Handle<CustomerAI> gone(c);
    ASSERT_TRUE(runUntil(
        w, [&] { return !gone; }, 40))
        << "it reaches its street end";
    EXPECT_TRUE(shop.cm.cus.empty());
}

TEST(CustomerAI, ACustomerStandingThereWhenTheMeshIsBakedLeavesItsSpotWalkable) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
    // The first agent makes the navigation service, which bakes with the customer standing there.
    CustomerAI& c = sendCustomer(shop, food, {0, 0, 0});
    w.step();
    auto& nav = w->service<engine::NavMesh>();
    ASSERT_TRUE(nav.hasMesh());
    engine::Vec3 on;
    ASSERT_TRUE(nav.findNearest({0, 0, 0}, 0.5f, on));
    // The nearest walkable point has to be practically the spot itself. A hole cut around the
    // standing customer would push it further away.
    EXPECT_LT(engine::distance(on, {0, 0, 0}), 0.15f);
    EXPECT_EQ(nav.findPath({-3, 0, 0}, {3, 0, 0}).size(), 2u) << "a straight way through where it stood";
    (void)c;
}

// With a time scale of 0 no game time passes in a step, so a speed worked out by dividing by that
// time would become infinite or not a number and stay so after the pause. The test looks at the
// speed during the pause and at real movement after it.
TEST(CustomerAI, APauseLeavesTheWalkingSpeedAsItWas) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
    w.step();
    CustomerAI& c = sendCustomer(shop, food);
    w.run(0.5f);
    float before = c.agent->speed();
    EXPECT_FLOAT_EQ(before, 2.5f);
    w->setTimeScale(0);
    w.step(5);
    EXPECT_TRUE(std::isfinite(c.agent->speed()));
    EXPECT_FLOAT_EQ(c.agent->speed(), before);
    w->setTimeScale(1);
    engine::Vec3 at = c.object().position();
    w.run(0.5f);
    // At 2.5 units per second, half a second covers up to 1.25, so 0.5 leaves room for speeding
    // up.
    EXPECT_GT(engine::distance(at, c.object().position()), 0.5f);
}

// A refusal must come at the stand, before the customer takes the product or a place in line; at
// the counter it would be too late and would hold up the others.
TEST(CustomerAI, AProductThatCannotBeSoldIsRefusedAtTheStand) {
    struct Case {
        const char* name;
        ItemIDs::ItemCategory category;
        bool noModel;
        const char* logged;
    };
    const Case cases[] = {
        {"Unpriced Food", ItemIDs::ItemCategory::Food, false, "no price record named 'Unpriced Food'"},
        {"Puppy", ItemIDs::ItemCategory::Animal, true, "no counter display model named 'Puppy'"},
    };
    for (const Case& k : cases) {
        engine::testing::World w;
        Shop shop = makeShop(w);
        if (k.noModel) shop.counter.missingModels.push_back(k.name);
        TestRack& rack =
            addRack(w.world(), shop.spaces, k.category == ItemIDs::ItemCategory::Food ? "Dog" : "Dog", 0);
        stock(w.world(), rack, k.name, 1, k.category);
        w.step();
        CustomerAI& c = customerAtRack(shop, rack);
        ASSERT_TRUE(runUntil(
            w, [&] { return c.Angry->activeSelf(); }, 10))
            << k.name;
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, k.logged));
        // The one product is still on the stand, so nothing was taken before the refusal.
        EXPECT_EQ(rack.items.size(), 1u);
        EXPECT_EQ(placesTaken(shop.line), 0);
    }
}

// The customer keeps references to objects it does not own. One run destroys the stand while it is
// walking there, the other its place in line after the purchase; in both it must notice, give up
// its place and walk out.
TEST(CustomerAI, ACustomerWhoseStandOrPlaceDisappearsLeaves) {
    for (bool stand : {true, false}) {
        engine::testing::World w;
        Shop shop = makeShop(w);
        TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 0);
        stock(w.world(), pets, "Goldfish", 2, ItemIDs::ItemCategory::Animal);
        w.step();
        CustomerAI& c = stand ? sendCustomer(shop, pets) : customerAtRack(shop, pets);
        if (stand) {
            // Half a second brings the customer on its way without letting it reach the stand.
            w.run(0.5f);
            w->destroy(pets.object());
        } else {
            // The next line dereferences c.queue, so the customer must already have been given a
            // place.
            ASSERT_TRUE(runUntil(
                w, [&] { return c.activeDestination; }, 10));
            w->destroy(*c.queue);
        }
        w.step(2);
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "lost")) << stand;
        EXPECT_EQ(shop.line.customers.size(), 0u);
        engine::Handle<CustomerAI> gone(c);
        ASSERT_TRUE(runUntil(
            w, [&] { return !gone; }, 40));
    }
}

TEST(CustomerAI, ACustomerStuckForTwentySecondsLeaves) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 0);
    // Its purchase point lies where no walkway leads.
    pets.purchasePos->setPosition({0, 0, 40});
    w.step();
    CustomerAI& c = sendCustomer(shop, pets);
    w.run(19);
    EXPECT_FALSE(c.Angry->activeSelf());
    EXPECT_FALSE(w.log().contains(engine::LogLevel::Warning, "stuck"));
    // The total is now 20.5 s. Together with the check at 19 s this encloses the limit of 20 s.
    w.run(1.5f);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "stuck for 20 s and leaves"));
}

// The same 60 seeds run with the tutorial open and done. While it is open no print is allowed at
// all; afterwards a customer leaves one at most, counted once it stands at the counter.
TEST(CustomerAI, AtMostOneFootprintAndOnlyOnceTheTutorialIsDone) {
    int withPrint = 0;
    for (bool done : {false, true}) {
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            engine::testing::World w(seed);
            Shop shop = makeShop(w, done);
            shop.lm.FootDirt_prefab = engine::Template("Dirty FootPrint", [](engine::Object&) {});
            TestRack& pets = addRack(w.world(), shop.spaces, "Fish", 0);
            stock(w.world(), pets, "Goldfish", 1, ItemIDs::ItemCategory::Animal);
            w.step();
            CustomerAI& c = customerAtRack(shop, pets);
            ASSERT_TRUE(runUntil(
                w, [&] { return atCounter(shop, c); }, 30));
            int prints = 0;
            // Copies of a template carry its name with (Clone) added, so the search finds the
            // prints and not the template.
            w->forEachObject([&](engine::Object& o) { prints += o.name() == "Dirty FootPrint(Clone)"; });
            EXPECT_LE(prints, 1);
            if (!done) {
                EXPECT_EQ(prints, 0);
            }
            withPrint += prints;
        }
    }
    // About one customer in 47: with these seeds, one or two of the sixty.
    EXPECT_GE(withPrint, 1);
    // 60 / 47 is about 1.3 prints. The lower bound shows that prints do appear, and the upper one
    // leaves some room while still catching a chance that is far too high.
    EXPECT_LE(withPrint, 4);
}

}  // namespace
}  // namespace game::testing
