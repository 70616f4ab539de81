/*
 * Runs the shop's progress: cash, level bar, weekday, the tutorial chain and the panel where a
 * product's price is set. Progress values are loaded from the store and written back as they
 * change. In the price panel, SetPrice picks the product and its cost, the slider and the plus and
 * minus buttons change tempPriceSetter and save it, and PriceUpdate then carries the saved prices
 * to the shelf labels and the ItemPrices list.
 */
#include "game/core/level_manager.h"

#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 7> kWeekdays{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
constexpr int kTaskClick = 9;
constexpr int kPlusMinusClick = 2;
constexpr float kPriceStep = 0.1f;
constexpr float kMarketFactor = 1.1f;
constexpr float kFoodUnitShare = 0.125f;  // a food crate holds 8 units
constexpr float kPictureShrink = 1.7f;

// Nearest tenth, exact halves to the even tenth, in single precision like the cents rounding.
float roundToTenths(float v) { return std::nearbyint(v * 10.f) / 10.f; }

std::string dollarsF2(float v) { return "$" + engine::format::fixed2(v); }
}  // namespace

std::string_view weekdayName(int day) {
    // An index outside 0 to 6 gives an empty name, which LoadDay takes as a sign to leave the
    // label alone.
    if (day < 0 || day >= static_cast<int>(kWeekdays.size())) return {};
    return kWeekdays[static_cast<size_t>(day)];
}

void LevelManager::awake() { Instance = engine::Handle<LevelManager>(*this); }

void LevelManager::start() {
    // The cash is loaded by the shop set-up (CashSetter), after it may have erased the store.
    auto& store = world().service<engine::Store>();
    Day = store.getInt(keys::Day, 0);
    LoadDay(Day);
    // The first-run values are written before the reads below, so a new game and a saved one load
    // the same way.
    if (!store.has(keys::Level)) {
        store.setInt(keys::Level, 1);
        store.setFloat(keys::FLevel, 0.f);
    }
    fillamount = store.getFloat(keys::FLevel);
    level = store.getCount(keys::Level);
    if (level_txt) level_txt->text = engine::format::integer(level);
    showLevel();
    store.setFloat(keys::FLevel, fillamount);
    PriceUpdate();
}

// ---- money, level, day -------------------------------------------------------------------------

void LevelManager::UpdateCash() {
    UpdateCash(0);
    world().service<engine::Store>().setFloat(keys::Cash, cashMoney);
}

void LevelManager::UpdateCash(int /*no*/) {
    if (Cash) {
        Cash->text = engine::format::money(cashMoney);
    } else {
        world().log().error("LevelManager has no Cash label");
    }
}

void LevelManager::CashSetter() {
    auto& store = world().service<engine::Store>();
    // Asking has() first keeps a saved balance of zero apart from no save at all; only the latter
    // gets the starting cash.
    cashMoney = store.has(keys::Cash) ? store.getFloat(keys::Cash) : kStartingCash;
    UpdateCash();
}

void LevelManager::UpdateFillAmount(float amount) {
    // The test looks at the bar before this sale, and the clamp makes an overshoot count as full.
    // A bar at 0.9 of kLevelPoints that gains 0.2 stands at 1.1; the next call empties it and
    // raises the level.
    if (engine::clamp01(fillamount / kLevelPoints) < 1.f) {
        fillamount += amount;
    } else {
        // A full bar turns into a level at the next sale; that sale's points are not counted.
        fillamount = 0;
        UpdateLevel();
    }
    showLevel();
    world().service<engine::Store>().setFloat(keys::FLevel, fillamount);
}

void LevelManager::UpdateLevel() {
    ++level;
    if (level_txt) level_txt->text = engine::format::integer(level);
    world().service<engine::Store>().setInt(keys::Level, level);
}

void LevelManager::showLevel() {
    if (level_fillbar) level_fillbar->setFillAmount(fillamount / kLevelPoints);
}

void LevelManager::LoadDay(int day) {
    std::string_view name = weekdayName(day);
    if (!name.empty() && day_txt) day_txt->text = std::string(name);
}

void LevelManager::UpdateDay() {
    // Sunday (6) wraps to Monday (0), and a saved day out of range also restarts at Monday.
    Day = (Day < 0 || Day >= 6) ? 0 : Day + 1;
    world().service<engine::Store>().setInt(keys::Day, Day);
    LoadDay(Day);
}

// ---- tutorial task chain -----------------------------------------------------------------------

void LevelManager::TaskStart() { TaskDone(-1); }

void LevelManager::TaskDone(int index) {
    // Only the current step can be finished, so repeated or out-of-order reports are ignored.
    // TaskStart's -1 therefore works only while taskno is -1, and moves the chain to step 0.
    if (index != taskno) return;
    if (taskno + 1 >= static_cast<int>(Tasks.size())) {
        // The chain stays at its last step: there is nothing to show past the end.
        world().log().error("the tutorial task chain has no step after step " + std::to_string(taskno));
        return;
    }
    playClickSound(world(), kTaskClick);
    // The step number and text change before the event fires, so a handler may report the new step
    // as done at once and the text of the step after it stays on the label.
    ++taskno;
    const game::Tasks& step = Tasks[static_cast<size_t>(taskno)];
    if (task_txt) task_txt->text = step.Tasks_txt;
    step.task_event.invoke();
    TutorialPanelOnOff();
}

void LevelManager::TutorialPanelOnOff() {
    // Off and on again, so that the panel's appearance plays again.
    if (!TutorialPanel) return;
    TutorialPanel->setActive(false);
    TutorialPanel->setActive(true);
}

void LevelManager::Closing() { Close.invoke(); }

// ---- price panel -------------------------------------------------------------------------------

void LevelManager::SetPrice(const std::string& Nemo, const std::string& food) {
    GameManager* gm = GameManager::instance.get();
    const GameManager::ItemData* item = gm ? gm->findByPlacedName(Nemo) : nullptr;
    // Leaves before anything is changed, so a failed lookup keeps the panel's previous product
    // intact.
    if (!item) {
        world().log().error("the price panel found no catalog record named '" + Nemo + "'");
        return;
    }
    // Blocks SliderValueChange while the slider is being set up below, so that moving it from code
    // can't overwrite the product's price.
    allow = false;
    temp_price_name = Nemo;
    if (Naming_txt) Naming_txt->text = Nemo;
    if (setPrice_img) {
        setPrice_img->picture = item->itemImage;
        setPrice_img->setNativeSize();
        if (auto* rect = setPrice_img->object().get<engine::UiRect>())
            rect->size = {item->itemImage.nativeSize.x / kPictureShrink,
                          item->itemImage.nativeSize.y / kPictureShrink};
    }
    // The catalog price of food is for a whole crate, so it is cut to one unit: a $24 crate gives
    // a cost of $3, a market price of about $3.30 and a slider from 0 to $6.
    cost = food == "Food" ? item->Price * kFoodUnitShare : item->Price;
    marketprice = cost * kMarketFactor;
    if (MarketPrice_txt) MarketPrice_txt->text = dollarsF2(marketprice);

    auto& store = world().service<engine::Store>();
    std::string key = keys::priceOf(Nemo);
    tempPriceSetter.Name = Nemo;
    tempPriceSetter.item_img = item->itemImage;
    // The player's saved price wins; the market price is only the suggestion for a product that
    // has none.
    tempPriceSetter.price = store.has(key) ? store.getFloat(key) : cost * kMarketFactor;

    float shown = tempPriceSetter.price;
    if (setPrice_slider) {
        setPrice_slider->setRange(0, cost + cost);
        setPrice_slider->setValue(tempPriceSetter.price);  // the slider clamps to its range
        shown = setPrice_slider->value();
    }
    showPriceText(engine::format::roundToCents(shown));
    ProfitCheck();
    if (Profit_txt) Profit_txt->text = dollarsF2(profit);
    if (Cost_txt) Cost_txt->text = dollarsF2(cost);
    if (SetPricePanel) SetPricePanel->setActive(true);
    // The first opening of a product saves its suggested price at once.
    SavePrice();
    allow = true;
}

void LevelManager::showPriceText(float price) {
    if (price_txt) price_txt->text = dollarsF2(price);
}

// The slider moves freely, so its value is rounded to cents before it is shown and saved; label
// and store then agree.
void LevelManager::SliderValueChange() {
    if (!allow || !setPrice_slider) return;
    float v = engine::format::roundToCents(setPrice_slider->value());
    showPriceText(v);
    tempPriceSetter.price = v;
    SavePrice();
    ProfitCheck();
}

void LevelManager::PlusPrice() {
    // Without a slider there is no upper limit to check against, so the button does nothing.
    if (!setPrice_slider || !(setPrice_slider->maxValue > tempPriceSetter.price)) return;
    playClickSound(world(), kPlusMinusClick);
    tempPriceSetter.price += kPriceStep;
    // The label shows the sum before the price is rounded to a tenth (1.23 shows 1.33, saves 1.3).
    showPriceText(tempPriceSetter.price);
    tempPriceSetter.price = roundToTenths(tempPriceSetter.price);
    SavePrice();
    ProfitCheck();
}

void LevelManager::MinusPrice() {
    if (!setPrice_slider || !(setPrice_slider->minValue < tempPriceSetter.price)) return;
    playClickSound(world(), kPlusMinusClick);
    tempPriceSetter.price -= kPriceStep;
    showPriceText(tempPriceSetter.price);
    // Rounding brings a price set by slider onto whole tenths: 1.23 shows 1.13 and saves 1.1, and
    // the next press goes to 1.0.
    tempPriceSetter.price = roundToTenths(tempPriceSetter.price);
    SavePrice();
    ProfitCheck();
}

void LevelManager::PriceOk() { PriceUpdate(); }

// Price changes in the panel go to the store alone; this copies them out. Labels reload first,
// then each ItemPrices entry takes its saved price, and an entry without one keeps the price it
// has.
void LevelManager::PriceUpdate() {
    for (auto& label : PS)
        if (label) label->LoadPrice();
    auto& store = world().service<engine::Store>();
    for (ItemsPrices& entry : ItemPrices) {
        std::string key = keys::priceOf(entry.Name);
        if (store.has(key)) entry.price = store.getFloat(key);
    }
}

void LevelManager::ProfitCheck() {
    // The colour follows the rounded figure, so it matches the text. With a cost of $3, a price of
    // $3.30 gives a green $0.30, while $3.00 gives $0.00 in red, as breaking even is no profit.
    profit = engine::format::roundToCents(tempPriceSetter.price - cost);
    engine::Color c = profit > 0 ? engine::Color::green() : engine::Color::red();
    if (Profit_txt) Profit_txt->color = c;
    if (Profit2_txt) Profit2_txt->color = c;
    if (Profit_txt) Profit_txt->text = dollarsF2(profit);
}

void LevelManager::SavePrice() {
    // The key comes from temp_price_name, so SetPrice must have named the product before a price
    // is saved.
    world().service<engine::Store>().setFloat(keys::priceOf(temp_price_name), tempPriceSetter.price);
}

}  // namespace game
