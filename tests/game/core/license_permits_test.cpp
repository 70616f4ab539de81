/*
 * Exercises buying permits from a panel and reloading their saved flags whenever that panel opens.
 * PermitsPanel builds a ledger, a panel carrying the checker and one child object per permit; a
 * test then steps the world, sets the cash, clicks a Buy button and compares the ledger, the store
 * and the Owned object. Permits are saved as integers under their own Name, with 1 for owned and 0
 * for not owned. A flag changed directly in the store is picked up at the next opening, which
 * reopen() forces.
 */
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "game/core/license_item.h"

namespace {

using namespace game::testing;
using game::LicenseItem;

/// A permits panel as the scene lays it out: each permit's first child is its price label, its
/// second its buy button.
struct PermitsPanel {
    game::LevelManager* ledger = nullptr;
    engine::Object* panel = nullptr;
    std::vector<LicenseItem*> permits;

    PermitsPanel(engine::testing::World& w, std::vector<std::pair<std::string, float>> list, bool open = true,
                 bool firstOwnedByScene = false) {
        // The scope lasts to the end of the constructor, so the references and the purchased flag
        // below are all set before the building is over.
        engine::World::BuildScope scope(w.world());
        ledger = &makeLedger(w.world());
        panel = &w->create("PermitsPanel");
        panel->add<game::LicenseChecker>();
        panel->setActive(open);
        for (auto& [name, price] : list) {
            auto& o = panel->createChild(name);
            auto& permit = o.add<LicenseItem>();
            permit.Name = name;
            permit.PurchaseAmount = price;
            // Creation order fixes the child index: this is child(0) and Buy is child(1). A child
            // inserted ahead of them would break buy() and the price check.
            o.createChild("Price").add<engine::Text>();
            o.createChild("Buy").add<engine::Button>();
            auto& lock = o.createChild("Lock");
            lock.createChild("Unlock").add<engine::Text>();
            permit.LockImage = lock;
            auto& owned = o.createChild("Owned");
            // Starts hidden, so a test that finds it active knows the purchase or the loading
            // showed it.
            owned.setActive(false);
            permit.Owned = owned;
            permit.Purchase = o.createChild("Purchase");
            permits.push_back(&permit);
        }
        // Indexes the first permit unchecked, so the list must not be empty when this flag is
        // given.
        if (firstOwnedByScene) permits[0]->purchased = true;
    }

    engine::Button& buy(int i) {
        return *permits[static_cast<size_t>(i)]->object().child(1)->get<engine::Button>();
    }
    // Closing first turns the second call into a real change from inactive to active, which is
    // when the flags are read.
    void reopen() {
        panel->setActive(false);
        panel->setActive(true);
    }
};

TEST(LicenseItem, ShowsItsPriceAndBuysWithExactlyThePrice) {
    engine::testing::World w;
    PermitsPanel p(w, {{"License1", 500}, {"License3", 800}});
    w.step();
    EXPECT_EQ(p.permits[0]->object().child(0)->get<engine::Text>()->text, "$500");
    EXPECT_TRUE(p.permits[0]->Unlock_txt);
    // Exactly the price: 500 - 500 leaves 0, so the affordability test has to accept equality.
    p.ledger->cashMoney = 500;
    EXPECT_TRUE(p.buy(0).click());
    EXPECT_FLOAT_EQ(p.ledger->cashMoney, 0);
    EXPECT_EQ(p.ledger->Cash->text, "$0");
    EXPECT_EQ(store(w).getInt("License1"), 1);
    EXPECT_TRUE(p.permits[0]->purchased);
    EXPECT_TRUE(p.permits[0]->Owned->activeSelf());
}

TEST(LicenseItem, TooLittleCashChangesNothing) {
    engine::testing::World w;
    PermitsPanel p(w, {{"License3", 800}});
    w.step();
    // Just under the price of 800, so a comparison that rounded to whole dollars would wrongly
    // sell the permit.
    p.ledger->cashMoney = 799.99f;
    p.buy(0).click();
    EXPECT_FLOAT_EQ(p.ledger->cashMoney, 799.99f);
    EXPECT_FALSE(store(w).has("Cash"));
    // The default of -1 tells a missing key from a saved 0; the 0 comes from the panel's opening,
    // not from the refused purchase.
    EXPECT_EQ(store(w).getInt("License3", -1), 0);
    EXPECT_FALSE(p.permits[0]->purchased);
    EXPECT_FALSE(p.permits[0]->Owned->activeSelf());
}

TEST(LicenseChecker, TheFirstOpeningOfANewGameWritesEveryPermitZero) {
    engine::testing::World w;
    // Built closed, so the step that follows must leave the store without any permit key.
    PermitsPanel p(w, {{"License1", 500}, {"License2", 400}, {"License3", 800}}, false);
    w.step();
    EXPECT_TRUE(store(w).keys("License").empty());
    p.panel->setActive(true);
    for (const char* key : {"License1", "License2", "License3"}) {
        EXPECT_EQ(store(w).typeOf(key), engine::SavedState::ValueType::Int) << key;
        EXPECT_EQ(store(w).getInt(key, -1), 0) << key;
    }
}

TEST(LicenseChecker, EachOpeningShowsTheSavedFlagsAndLeavesOtherValues) {
    engine::testing::World w;
    PermitsPanel p(w, {{"License1", 500}, {"License2", 400}});
    w.step();
    store(w).setInt("License1", 1);  // bought elsewhere
    store(w).setInt("License2", 2);  // not a flag the game writes
    // Shown by hand while purchased stays false. It is still shown after reopening, so a saved 2
    // neither shows nor hides the object.
    p.permits[1]->Owned->setActive(true);
    p.reopen();
    EXPECT_TRUE(p.permits[0]->purchased);
    EXPECT_TRUE(p.permits[0]->Owned->activeSelf());
    EXPECT_FALSE(p.permits[1]->purchased);
    EXPECT_TRUE(p.permits[1]->Owned->activeSelf());
    EXPECT_EQ(store(w).getInt("License2"), 2);

    // An owned permit is not read again.
    store(w).setInt("License1", 0);
    // The store now says 0, but purchased became true at the first reopening, and that keeps Owned
    // shown.
    p.reopen();
    EXPECT_TRUE(p.permits[0]->Owned->activeSelf());
}

TEST(LicenseItem, APermitTheSceneMarksOwnedSavesItsFlag) {
    engine::testing::World w;
    PermitsPanel p(w, {{"License2", 400}}, true, true);
    // Nothing is bought here: the purchased flag set while building is enough to get a 1 saved.
    w.step();
    EXPECT_EQ(store(w).getInt("License2"), 1);
    EXPECT_TRUE(p.permits[0]->Owned->activeSelf());
}

TEST(LicenseItem, AMissingPriceLabelIsReportedAndTheRestWorks) {
    engine::testing::World w;
    auto& lm = makeLedger(w.world());
    // A bare permit without children, so there is no child(0) to serve as its price label.
    auto& permit = w.spawn<LicenseItem>("License1");
    permit.Name = "License1";
    permit.PurchaseAmount = 500;
    w.step();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "permit 'License1' has no price label"));
    lm.cashMoney = 600;
    // With no button to click, the purchase is called directly. 600 - 500 leaves 100, and the
    // unassigned lock, owned and purchase objects do not stop it.
    permit.Purchased();
    EXPECT_FLOAT_EQ(lm.cashMoney, 100);
}

}  // namespace
