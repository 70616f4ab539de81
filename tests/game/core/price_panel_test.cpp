/*
 * Drives the panel where a product's selling price is set, by calling LevelManager and reading
 * back its labels, slider, saved prices and played clips. Most tests build a PricePanel, open a
 * product with SetPrice and then move the slider or step the price with PlusPrice and MinusPrice.
 * A slider move reaches the manager through the listener that the fixture binds, so the tests that
 * call setValue depend on it. The last test takes the opposite path: it writes saved prices and
 * lets PriceOk carry them to a shelf label and the price list.
 */
#include <gtest/gtest.h>

#include "engine/format/format.h"
#include "game/core/item_prices.h"
#include "game/core/saved_keys.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

// Members are initialised in the order of declaration, so the world has to stay first: the catalog
// and the ledger are built inside it, and the constructor body then uses both.
struct PricePanel {
    engine::testing::World w;
    GameManager& gm = testing::makeCatalog(
        w.world(),
        {testing::item("Goldfish", 8), testing::item("Puppy", 100), testing::item("Kitten", 1.23f)});
    LevelManager& lm = testing::makeLedger(w.world());
    PricePanel() {
        testing::makeSoundManager(w.world());
        // Kitten is in the catalog but has no entry here, so the test that opens it stores a price
        // first.
        lm.ItemPrices = {{"Goldfish", 1.1f, {}}, {"Puppy", 110.f, {}}};
        // The scene binds the slider's change list to the panel.
        engine::Handle<LevelManager> h(lm);
        // The listener holds a handle and tests it before the call, so a slider that still fires
        // after the manager is gone does nothing.
        lm.setPrice_slider->onValueChanged.addListener([h](float) {
            if (h) h->SliderValueChange();
        });
        w.step();
    }
    std::string text(const engine::Handle<engine::Text>& t) const { return t->text; }
};

TEST(PricePanel, AFoodProductCostsAnEighthOfItsCatalogPrice) {
    PricePanel p;
    p.lm.SetPrice("Goldfish", "Food");
    // For "Food" the catalog price 8 is divided by 8, giving a cost of 1. The slider range follows
    // from the cost and runs from 0 to twice it, 2.
    EXPECT_EQ(p.text(p.lm.Cost_txt), "$1.00");
    EXPECT_EQ(p.text(p.lm.MarketPrice_txt), "$1.10");
    EXPECT_EQ(p.text(p.lm.price_txt), "$1.10");
    EXPECT_FLOAT_EQ(p.lm.tempPriceSetter.price, 1.1f);
    EXPECT_FLOAT_EQ(p.lm.setPrice_slider->minValue, 0.f);
    EXPECT_FLOAT_EQ(p.lm.setPrice_slider->maxValue, 2.f);
    EXPECT_FLOAT_EQ(p.lm.setPrice_slider->value(), 1.1f);
    EXPECT_TRUE(p.lm.SetPricePanel->activeSelf());
    EXPECT_EQ(p.text(p.lm.Naming_txt), "Goldfish");
    EXPECT_TRUE(p.lm.allow);
    // The picture is shown at its own size divided by 1.7.
    EXPECT_FLOAT_EQ(p.lm.setPrice_img->object().get<engine::UiRect>()->size.x, 100.f);
    EXPECT_FLOAT_EQ(p.lm.setPrice_img->object().get<engine::UiRect>()->size.y, 200.f);
}

TEST(PricePanel, FirstOpeningSavesTheSuggestedPriceAndShowsAGreenProfit) {
    PricePanel p;
    // This has to hold first, because a price already in the store would be reopened in place of
    // the suggested one.
    ASSERT_FALSE(store(p.w).has(keys::priceOf("Puppy")));
    p.lm.SetPrice("Puppy", "Dog");
    // Outside "Food" the catalog price is the cost as it stands: 100, so the suggested 110 leaves
    // a profit of 10.
    EXPECT_EQ(p.text(p.lm.Cost_txt), "$100.00");
    EXPECT_EQ(p.text(p.lm.MarketPrice_txt), "$110.00");
    EXPECT_EQ(p.text(p.lm.price_txt), "$110.00");
    EXPECT_EQ(p.text(p.lm.Profit_txt), "$10.00");
    EXPECT_EQ(p.lm.Profit_txt->color, engine::Color::green());
    EXPECT_EQ(p.lm.Profit2_txt->color, engine::Color::green());
    EXPECT_FLOAT_EQ(store(p.w).getFloat(keys::priceOf("Puppy")), 110.f);
}

TEST(PricePanel, ASavedPriceReopensAndOneAboveTheRangeStaysSaved) {
    PricePanel p;
    store(p.w).setFloat(keys::priceOf("Goldfish"), 5.f);  // above twice the cost of 1
    p.lm.SetPrice("Goldfish", "Food");
    EXPECT_FLOAT_EQ(p.lm.setPrice_slider->value(), 2.f) << "the knob stops at the maximum";
    // The label follows the clamped knob, but opening must not write that 2 back over the saved 5.
    EXPECT_EQ(p.text(p.lm.price_txt), "$2.00");
    EXPECT_FLOAT_EQ(store(p.w).getFloat(keys::priceOf("Goldfish")), 5.f);
}

TEST(PricePanel, PlusShowsTheSumAndSavesItRoundedToATenth) {
    PricePanel p;
    store(p.w).setFloat(keys::priceOf("Kitten"), 1.23f);
    p.lm.SetPrice("Kitten", "Cat");  // cost 1.23, range 0..2.46
    // Drops whatever opening the panel played, so the clip list checked below belongs to PlusPrice
    // alone.
    p.w->service<engine::Audio>().clearHistory();
    p.lm.PlusPrice();
    EXPECT_EQ(p.text(p.lm.price_txt), "$1.33");
    // The label shows 1.23 + 0.1 = 1.33, while the kept and saved price is rounded to 1.3.
    EXPECT_FLOAT_EQ(p.lm.tempPriceSetter.price, 1.3f);
    EXPECT_FLOAT_EQ(store(p.w).getFloat(keys::priceOf("Kitten")), 1.3f);
    EXPECT_EQ(testing::playedClips(p.w), (std::vector<std::string>{"click2"}));
    EXPECT_FLOAT_EQ(p.lm.setPrice_slider->value(), 1.23f) << "the knob does not move";
    // The step down starts from the rounded 1.3, not from the 1.33 on the label or the knob's
    // 1.23, and so ends at 1.20.
    p.lm.MinusPrice();
    EXPECT_EQ(p.text(p.lm.price_txt), "$1.20");
    EXPECT_FLOAT_EQ(store(p.w).getFloat(keys::priceOf("Kitten")), 1.2f);
}

TEST(PricePanel, PlusAtTheMaximumAndMinusAtZeroDoNothing) {
    PricePanel p;
    p.lm.SetPrice("Goldfish", "Food");
    // Moving the knob runs the bound listener, which brings the pending price to the maximum as
    // well; PlusPrice is then tried from there.
    p.lm.setPrice_slider->setValue(2.f);
    ASSERT_FLOAT_EQ(p.lm.tempPriceSetter.price, 2.f);
    p.w->service<engine::Audio>().clearHistory();
    p.lm.PlusPrice();
    EXPECT_FLOAT_EQ(p.lm.tempPriceSetter.price, 2.f);
    EXPECT_EQ(p.text(p.lm.price_txt), "$2.00");
    EXPECT_TRUE(testing::playedClips(p.w).empty()) << "no sound either";

    p.lm.setPrice_slider->setValue(0.f);
    p.lm.MinusPrice();
    EXPECT_FLOAT_EQ(p.lm.tempPriceSetter.price, 0.f);
    EXPECT_TRUE(testing::playedClips(p.w).empty());
}

TEST(PricePanel, SliderMovesSaveRoundedCentsAndColourTheProfit) {
    struct Case {
        float value;
        const char* price;
        const char* profit;
        engine::Color colour;
    };
    // The cost is 1 throughout, and profit is the rounded price less the cost: 1.506 becomes 1.51
    // and leaves 0.51. Green needs a profit above zero.
    const Case cases[] = {
        {1.f, "$1.00", "$0.00", engine::Color::red()},  // no profit is a loss
        {0.5f, "$0.50", "$-0.50", engine::Color::red()},
        {1.506f, "$1.51", "$0.51", engine::Color::green()},
    };
    for (const Case& c : cases) {
        // A new panel for each case keeps the price saved by one case from being reopened by the
        // next.
        PricePanel p;
        p.lm.SetPrice("Goldfish", "Food");
        p.lm.setPrice_slider->setValue(c.value);
        EXPECT_EQ(p.text(p.lm.price_txt), c.price) << c.value;
        EXPECT_EQ(p.text(p.lm.Profit_txt), c.profit) << c.value;
        EXPECT_EQ(p.lm.Profit_txt->color, c.colour) << c.value;
        EXPECT_FLOAT_EQ(store(p.w).getFloat(keys::priceOf("Goldfish")),
                        engine::format::roundToCents(c.value));
    }
}

TEST(PricePanel, AnUnknownProductIsAnErrorAndLeavesThePanelShut) {
    PricePanel p;
    p.lm.SetPrice("Unicorn", "Food");
    EXPECT_TRUE(p.w.log().contains(engine::LogLevel::Error, "no catalog record named 'Unicorn'"));
    EXPECT_FALSE(p.lm.SetPricePanel->activeSelf());
    EXPECT_FALSE(store(p.w).has(keys::priceOf("Unicorn")));
}

TEST(PricePanel, PriceUpdateRefreshesLabelsAndThePriceList) {
    PricePanel p;
    engine::Object* tag = nullptr;
    PriceSetter* label = nullptr;
    {
        // The text handle is set inside the scope, so the label is fully wired before it wakes.
        engine::World::BuildScope scope(p.w.world());
        auto& shelf = p.w->create("FishRack");
        label = &shelf.add<PriceSetter>();
        auto& t = shelf.createChild("PriceTag");
        tag = &t;
        label->setprice_txt = t.createChild("Label").add<engine::Text>();
    }
    p.w.step();
    ASSERT_EQ(p.lm.PS.size(), 1u) << "a label joins the panel on its first frame";
    EXPECT_EQ(label->setprice_txt->text, "$0");
    EXPECT_FALSE(tag->activeSelf()) << "an empty shelf shows no price tag";

    label->itemName = "Goldfish";
    store(p.w).setFloat(keys::priceOf("Goldfish"), 1.25f);
    p.lm.PriceOk();
    p.w.step();
    EXPECT_EQ(label->setprice_txt->text, "$1.25");
    EXPECT_TRUE(tag->activeSelf());
    // PriceOk has copied the saved 1.25 over the entry's earlier 1.1.
    EXPECT_FLOAT_EQ(p.lm.ItemPrices[0].price, 1.25f);
    EXPECT_FLOAT_EQ(p.lm.ItemPrices[1].price, 110.f) << "an entry without a saved price keeps its own";

    // A first price as it comes out of cost x 1.1 shows in cents.
    store(p.w).setFloat(keys::priceOf("Goldfish"), 24 * 0.125f * 1.1f);
    p.lm.PriceOk();
    EXPECT_EQ(label->setprice_txt->text, "$3.3");

    // Resetting takes the label back to the state of an empty shelf, with its tag hidden again
    // after a frame.
    label->PriceToDefault();
    p.w.step();
    EXPECT_EQ(label->setprice_txt->text, "$0");
    EXPECT_FALSE(tag->activeSelf());
}

}  // namespace
}  // namespace game
