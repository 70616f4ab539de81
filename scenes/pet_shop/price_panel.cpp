// The price panel, centred: the product's picture and name, cost, market price and profit, the price
// slider with minus and plus, and OK.
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {
// Puts a caption and its value at the same height y. The boxes are 320 wide with centres 360
// apart, so 40 stays free between them. Only the value text is returned, because the caption never
// changes; the "Label" suffix keeps the two object names apart, as in "CostLabel" and "Cost".
engine::Text& row(engine::Object& panel, const char* label, const char* name, float y) {
    ui::text(panel, std::string(name) + "Label", {ui::kTop, {-180, y}, {320, 56}}, label, 34,
             engine::TextAlign::Left);
    return ui::text(panel, name, {ui::kTop, {180, y}, {320, 56}}, "$0.00", 38, engine::TextAlign::Right);
}
}  // namespace

void buildPricePanel(Shop& shop) {
    game::LevelManager& lm = shop.lm;
    engine::Handle<game::LevelManager> ledger(lm);
    auto& panel = ui::panel(shop.panels, "SetPricePanel", {900, 760}, false);
    // Nothing in this function opens the panel; LevelManager reaches it through this field.
    lm.SetPricePanel = panel;

    ui::text(panel, "Title", {ui::kTop, {0, -50}, {680, 60}}, "Set the price", 44);
    lm.setPrice_img =
        ui::image(panel, "Picture", {ui::kTop, {-280, -160}, {130, 130}}, engine::Color::white());
    lm.Naming_txt = ui::text(panel, "ProductName", {ui::kTop, {80, -170}, {520, 60}}, "", 42);
    // The rows step down by 60 with boxes 56 high, so a further row needs the same step to avoid
    // overlap.
    lm.Cost_txt = row(panel, "Cost", "Cost", -270);
    lm.MarketPrice_txt = row(panel, "Market price", "MarketPrice", -330);
    lm.Profit_txt = row(panel, "Profit", "Profit", -390);

    auto& slider = ui::slider(panel, "PriceSlider", {ui::kTop, {0, -470}, {600, 40}}, 0, 1, 0);
    // The new value is not passed on, since SliderValueChange takes no argument; the slider itself
    // is handed over below as setPrice_slider.
    slider.onValueChanged.addListener([ledger](float) {
        if (ledger) ledger->SliderValueChange();
    });
    lm.setPrice_slider = slider;

    ui::button(panel, "Minus", {ui::kTop, {-300, -550}, {100, 90}}, "-")
        .onClick.addListener(ledger, &game::LevelManager::MinusPrice);
    lm.price_txt = ui::text(panel, "Price", {ui::kTop, {0, -550}, {300, 90}}, "$0.00", 56);
    ui::button(panel, "Plus", {ui::kTop, {300, -550}, {100, 90}}, "+")
        .onClick.addListener(ledger, &game::LevelManager::PlusPrice);
    lm.Profit2_txt = ui::text(panel, "ProfitHint", {ui::kTop, {0, -620}, {400, 40}}, "profit per unit", 26);

    auto& ok = ui::button(panel, "OK", {ui::kBottom, {0, 20}, {260, 70}, {0.5f, 0}}, "OK");
    engine::Handle<engine::Object> panelHandle(panel);
    // OK carries two listeners, one for PriceOk and one that hides the panel.
    ok.onClick.addListener(ledger, &game::LevelManager::PriceOk);
    ok.onClick.addListener([panelHandle] {
        if (panelHandle) panelHandle->setActive(false);
    });
    // Close only hides the panel, so leaving this way never calls PriceOk.
    ui::button(panel, "Close", {ui::kTopRight, {-20, -20}, {70, 70}, {1, 1}}, "X")
        .onClick.addListener([panelHandle] {
            if (panelHandle) panelHandle->setActive(false);
        });
}

}  // namespace scenes::pet_shop
