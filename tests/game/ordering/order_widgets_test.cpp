/*
 * Checks three small order widgets on their own: a bill paid from the ledger, a summary list that
 * destroys its entries, and a stock entry that scales its picture to a frame. The tests wire the
 * text fields by hand and step the world where a destruction has to take effect.
 */
#include "game/ordering/order_widgets.h"

#include <gtest/gtest.h>

#include "ordering_fixtures.h"

namespace {

using namespace game::testing;

TEST(Invoices, LoadsItsAmountAndPaysOnlyWithEnoughCash) {
    engine::testing::World w;
    // The instance number 7 prefixes both keys: this one holds the amount, and "7invoices" is set
    // to 1 once the bill is paid.
    store(w).setInt("7tinvoices", 80);
    auto& lm = makeLedger(w.world());
    auto& bill = w.spawn<game::Invoices>("Bill");
    bill.instanceno = 7;
    bill.Tax_txt = bill.object().createChild("Tax").add<engine::Text>();
    w.step();
    bill.Load();
    EXPECT_EQ(bill.Tax_txt->text, "$80");

    lm.cashMoney = 79.5f;
    bill.Pay();
    EXPECT_FLOAT_EQ(lm.cashMoney, 79.5f);
    EXPECT_FALSE(store(w).has("7invoices"));

    // Cash equal to the amount is enough; half a dollar less was refused above without writing the
    // key.
    lm.cashMoney = 80;
    // Paying destroys the bill, so the test asks a handle, which turns false, and no longer
    // touches the reference.
    auto handle = engine::Handle<game::Invoices>(bill);
    bill.Pay();
    w.step();
    EXPECT_FLOAT_EQ(lm.cashMoney, 0);
    EXPECT_EQ(store(w).getInt("7invoices"), 1);
    EXPECT_FALSE(handle);
}

TEST(SummeryGrid, DestroysEveryEntryBelowIt) {
    engine::testing::World w;
    auto& grid = w.spawn<game::SummeryGrid>("Summary");
    for (int i = 0; i < 3; ++i) {
        auto& entry = grid.object().createChild("Entry").add<game::SummeryItem>();
        entry.Name = entry.object().createChild("Name").add<engine::Text>();
        entry.Amount = entry.object().createChild("Amount").add<engine::Text>();
        entry.SetAmount("Puppy", i);
    }
    // An inactive entry must be found and destroyed too.
    grid.object().child(2)->setActive(false);
    EXPECT_EQ(grid.object().child(1)->get<game::SummeryItem>()->Amount->text, "X1");
    grid.DestroyCart();
    w.step();
    // The list keeps its three slots after the entries are gone, so its size does not tell how
    // many are alive.
    EXPECT_EQ(grid.SIS.size(), 3u);
    EXPECT_TRUE(grid.object().children().empty());
}

TEST(iTemStockCart, FitsThePictureInsideItsFrame) {
    engine::testing::World w;
    auto& entry = w.spawn<game::iTemStockCart>("Stock");
    auto& frame = entry.object().createChild("Frame");
    frame.add<engine::UiRect>().size = {100, 200};
    auto& picture = frame.createChild("Picture");
    picture.add<engine::UiRect>();
    picture.add<engine::Image>();
    entry.MyiMage = picture;
    entry.NameString = entry.object().createChild("Name");
    entry.NameString->add<engine::Text>();
    entry.QuantityInt = entry.object().createChild("Quantity");
    entry.QuantityInt->add<engine::Text>();

    // The width ratio is 100 / 400 = 0.25 and the height ratio 200 / 200 = 1. The smaller one
    // scales both axes, so the picture shows at 100 x 50 and keeps its shape, while its own size
    // stays 400 x 200.
    entry.SetItemDetails("Parrot", 4, {"ParrotPicture", {400, 200}});
    EXPECT_EQ(entry.NameString->get<engine::Text>()->text, "Parrot");
    EXPECT_EQ(entry.QuantityInt->get<engine::Text>()->text, "Quantity: 4");
    EXPECT_EQ(entry.MyQuantity, 4);
    EXPECT_EQ(picture.get<engine::Image>()->picture.name, "ParrotPicture");
    EXPECT_EQ(picture.get<engine::UiRect>()->size, (engine::Vec2{400, 200}));
    EXPECT_EQ(picture.localScale(), (engine::Vec3{0.25f, 0.25f, 1}));
}

}  // namespace
