// The permits panel: one row per product-line permit of the catalog with its price, buy button, lock
// and owned mark, and the permit price sliders (hidden unless their number is switched on).
#include "engine/state/store.h"
#include "game/core/license_item.h"
#include "game/core/price_item.h"
#include "game/core/saved_keys.h"
#include "game/stocking/event_relays.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/ordering_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {

// Rows are 150 high, so this step leaves 20 between them: row 0 is placed at -120, row 1 at -290
// and row 2 at -460, which ends 610 down the 680-high panel.
constexpr float kRowStep = 170;
constexpr engine::Color kRowColour{0.22f, 0.25f, 0.31f, 1};
constexpr engine::Color kLockColour{0.45f, 0.45f, 0.48f, 1};
constexpr engine::Color kOwnedColour{0.15f, 0.55f, 0.2f, 1};

// Builds the slider of one permit row and fills in the item's labels, number and base price.
// `indexno` counts from 1, unlike the row index.
game::PriceItem& priceSlider(engine::Object& row, int indexno, float price) {
    auto& o = ui::rect(row, "PriceSlider", {ui::kBottom, {0, 6}, {860, 36}, {0.5f, 0}});
    auto& item = o.add<game::PriceItem>();
    item.indexno = indexno;
    item.Name = ui::text(o, "Name", {ui::kLeft, {80, 0}, {160, 36}}, "Price", 22);
    item.cost = ui::text(o, "Cost", {ui::kRight, {-60, 0}, {120, 36}}, "", 22);
    item.price = ui::text(o, "Value", {ui::kRight, {-180, 0}, {120, 36}}, "", 22);
    // The range runs from nothing to twice the permit's price and starts at the price itself: a
    // price of 200 gives 0 to 400, set at 200.
    auto& slider = ui::slider(o, "Slider", {ui::kCentre, {0, 0}, {420, 24}}, 0, price * 2, price);
    slider.onValueChanged.addListener([h = engine::Handle<game::PriceItem>(item)](float) {
        if (h) h->OnSliderValueChange();
    });
    item.slider = slider;
    item.costing = price;
    return item;
}

// `index` counts from 0 and places the row; index + 1 is the permit's number, shared by its level,
// its slider and its saved key. All three must stay in step, or owning one permit would switch on
// another's slider.
void buildPermitRow(engine::Object& panel, const PermitEntry& e, int index,
                    game::PriceActivatingSystem& sliders) {
    engine::World* world = &panel.world();
    auto& row = ui::image(panel, e.name,
                          {ui::kTop, {0, -120 - kRowStep * static_cast<float>(index)}, {900, 150}, {0.5f, 1}},
                          kRowColour)
                    .object();
    auto& permit = row.add<game::LicenseItem>();
    permit.Name = e.name;
    permit.PurchaseAmount = e.price;
    permit.levelno = index + 1;
    // The permit finds its price label and buy button by position: first and second child.
    ui::text(row, "Price", {ui::kCentre, {250, 30}, {220, 50}}, "", 40);
    ui::button(row, "Buy", {ui::kCentre, {250, -25}, {220, 60}}, "Buy");
    ui::text(row, "Label", {ui::kCentre, {-140, 30}, {400, 50}}, e.label + " permit", 36,
             engine::TextAlign::Left);
    auto& lock = ui::image(row, "Lock", {ui::kCentre, {-400, 10}, {80, 80}}, kLockColour);
    ui::text(lock.object(), "Unlock", {ui::kCentre, {0, 0}, {80, 80}}, "Locked", 20);
    permit.LockImage = lock.object();
    // Lies over the buy button once owned, so the permit is not bought twice.
    auto& owned = ui::image(row, "Owned", {ui::kCentre, {250, -25}, {220, 60}}, kOwnedColour);
    ui::text(owned.object(), "Text", {ui::kCentre, {0, 0}, {220, 60}}, "Owned", 32);
    // Hidden before the relay is attached below, so that building the row does not count as the
    // mark showing.
    owned.object().setActive(false);
    permit.Owned = owned.object();
    // This rectangle spans both the price label and the buy button: it reaches from -65 to 65 in
    // height, while the two together take up -55 to 55.
    permit.Purchase = ui::rect(row, "Purchase", {ui::kCentre, {250, 0}, {240, 130}});
    game::PriceItem& slider = priceSlider(row, index + 1, e.price);
    slider.object().setActive(false);
    // Rows are built in index order, so the entry at position i has number i + 1.
    sliders.PI.emplace_back(slider);
    // An owned permit offers its line's price slider: the mark showing switches the slider's number on.
    owned.object().add<game::Onenabling>().Enable.addListener(
        [world, n = index + 1, s = engine::Handle<game::PriceItem>(slider)] {
            world->service<engine::Store>().setInt(game::keys::join(n, game::keys::license), 1);
            if (s) s->Active();
        });
}

}  // namespace

// Reads the permits in table order, which decides their numbers. A table without "permits" gives
// an empty list, and so a panel without rows.
std::vector<PermitEntry> loadPermits(engine::Log& log) {
    std::vector<PermitEntry> out;
    data::Json table = data::table("catalog.json", log);
    for (const auto& j : table.value("permits", data::Json::array())) {
        PermitEntry e{data::text(j, "name"), data::text(j, "label"), data::number(j, "price")};
        if (e.name.empty()) {
            log.error("catalog.json has a permit without a name");
            // A skipped entry takes no number: if the second of three has no name, the third
            // becomes number 2.
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Returns the panel hidden, for the caller to wire to whatever opens it.
engine::Object& buildPermitsPanel(Shop& shop) {
    engine::Object& panel = ui::panel(shop.panels, "PermitsPanel", {1000, 680}, false);
    panel.add<game::LicenseChecker>();
    // Added before the rows, since each row puts its slider into this list.
    auto& sliders = panel.add<game::PriceActivatingSystem>();
    ui::text(panel, "Title", {ui::kTop, {0, -50}, {760, 60}}, "Permits", 48);
    engine::Handle<engine::Object> self(panel);
    ui::button(panel, "Close", {ui::kTopRight, {-20, -20}, {70, 70}, {1, 1}}, "X")
        .onClick.addListener([self] {
            if (self) self->setActive(false);
        });
    int index = 0;
    for (const PermitEntry& e : loadPermits(shop.world.log())) buildPermitRow(panel, e, index++, sliders);
    return panel;
}

}  // namespace scenes::pet_shop
