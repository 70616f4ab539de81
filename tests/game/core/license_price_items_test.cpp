/*
 * Checks that a price item keeps its label, its slider and its saved price in agreement, and that
 * a panel shows just the items whose license key is 1. The price key is the item's indexno
 * followed by "Pcost", the license key a number followed by "license". makePriceItem wires the
 * slider to the item as a scene would, so moving the slider reaches the label and the store
 * through the listener.
 */
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "game/core/price_item.h"

namespace {

using namespace game::testing;
using game::PriceItem;

PriceItem& makePriceItem(engine::World& w, int indexno, engine::Object* parent = nullptr) {
    engine::World::BuildScope scope(w);
    auto& o = w.create("PriceItem" + std::to_string(indexno), parent);
    auto& item = o.add<PriceItem>();
    item.indexno = indexno;
    item.price = o.createChild("Price").add<engine::Text>();
    auto& slider = o.createChild("Slider").add<engine::Slider>();
    slider.maxValue = 1000;
    // The listener holds a handle and tests it before use, so a slider that outlives its item
    // calls nothing instead of a dangling pointer.
    slider.onValueChanged.addListener([h = engine::Handle<PriceItem>(item)](float) {
        if (h) h->OnSliderValueChange();
    });
    item.slider = slider;
    return item;
}

TEST(PriceItem, TheFirstLoadSavesTheDefaultPriceALaterOneReadsIt) {
    engine::testing::World w;
    auto& item = makePriceItem(w.world(), 3);
    w.step();
    item.GettingPrice(250);
    EXPECT_FLOAT_EQ(store(w).getFloat("3Pcost"), 250);
    EXPECT_EQ(item.price->text, "$250");

    // Replaces the stored price behind the item's back; the default of 250 passed again below must
    // lose to it.
    store(w).setFloat("3Pcost", 312.5f);
    item.GettingPrice(250);
    EXPECT_FLOAT_EQ(item.slider->value(), 312.5f);
    EXPECT_EQ(item.price->text, "$312.5");
    EXPECT_FLOAT_EQ(store(w).getFloat("3Pcost"), 312.5f);
}

TEST(PriceItem, MovingTheSliderShowsAndSavesTheValue) {
    engine::testing::World w;
    auto& item = makePriceItem(w.world(), 0);
    w.step();
    item.slider->setValue(42.25f);
    EXPECT_EQ(item.price->text, "$42.25");
    EXPECT_FLOAT_EQ(store(w).getFloat("0Pcost"), 42.25f);
}

TEST(PriceActivatingSystem, ShowsOnlyItemsWhoseLicenseKeyIsSet) {
    engine::testing::World w;
    store(w).setInt("1license", 1);
    store(w).setInt("2license", 0);
    auto& panel = w->create("Sliders");
    // Closed while PI is filled, so the activation further down finds the complete list.
    panel.setActive(false);
    auto& system = panel.add<game::PriceActivatingSystem>();
    // Counting from 1 puts item 1 in PI[0], so the keys "1license" and "2license" belong to PI[0]
    // and PI[1].
    for (int i = 1; i <= 3; ++i) system.PI.emplace_back(makePriceItem(w.world(), i, &panel));
    panel.setActive(true);
    EXPECT_TRUE(system.PI[0]->object().activeSelf());
    EXPECT_FALSE(system.PI[1]->object().activeSelf());
    EXPECT_FALSE(system.PI[2]->object().activeSelf());  // no key: hidden
}

}  // namespace
