#pragma once
// The shop's ledger: cash balance, experience level and bar, weekday, the tutorial task chain and the
// price panel. Every cash change of the game ends with UpdateCash(), which shows and saves it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/ui/widgets.h"
#include "game/core/item_prices.h"
#include "game/core/tasks.h"

namespace game {

class LevelManager : public engine::Component {
public:
    inline static engine::Handle<LevelManager> Instance;

    engine::Template FootDirt_prefab;
    engine::Handle<engine::Object> TutorialPanel;
    engine::Template paper_prefab;
    engine::Handle<engine::Object> cantBeDiff;
    engine::Handle<engine::Object> full;
    engine::Event<> Close;
    engine::Handle<engine::Component> OD;  ///< the player's look-ray component
    std::vector<engine::Handle<engine::Object>> DeliverySpawnPosition;
    engine::Handle<engine::Text> Cash;
    engine::Handle<engine::Image> level_fillbar;
    float cashMoney = 0;
    engine::Handle<engine::Text> level_txt;
    float fillamount = 0;  ///< level points; the bar shows fillamount / 100
    int level = 0;
    std::vector<game::Tasks> Tasks;
    engine::Handle<engine::Text> task_txt;
    int taskno = -1;
    engine::Handle<engine::Text> day_txt;
    int Day = 0;  ///< 0 = Monday .. 6 = Sunday

    // The price panel.
    std::vector<engine::Handle<PriceSetter>> PS;
    engine::Handle<engine::Object> SetPricePanel;
    engine::Handle<engine::Image> setPrice_img;
    engine::Handle<engine::Text> Naming_txt;
    engine::Handle<engine::Text> Cost_txt, Profit_txt, price_txt, Profit2_txt, MarketPrice_txt;
    float marketprice = 0;
    float profit = 0;
    float cost = 0;
    engine::Handle<engine::Slider> setPrice_slider;
    ItemsPrices tempPriceSetter;
    std::string temp_price_name;
    std::vector<ItemsPrices> ItemPrices;
    bool allow = true;

    ENGINE_INSPECT(LevelManager, FootDirt_prefab, TutorialPanel, paper_prefab, cantBeDiff, full, OD,
                   DeliverySpawnPosition, Cash, level_fillbar, cashMoney, level_txt, fillamount, level, Tasks,
                   task_txt, taskno, day_txt, Day, PS, SetPricePanel, setPrice_img, Naming_txt, Cost_txt,
                   Profit_txt, price_txt, Profit2_txt, MarketPrice_txt, marketprice, profit, cost,
                   setPrice_slider, tempPriceSetter, temp_price_name, ItemPrices, allow)
    ENGINE_METHODS(LevelManager, CashSetter, UpdateFillAmount, UpdateLevel, LoadDay, UpdateDay, TaskStart,
                   TaskDone, TutorialPanelOnOff, Closing, SetPrice, SliderValueChange, PlusPrice, MinusPrice,
                   PriceOk, PriceUpdate, ProfitCheck, SavePrice)

    // Money, level, day and the tutorial chain.
    void UpdateCash();
    void UpdateCash(int no);  ///< shows without saving; the argument is ignored
    void CashSetter();
    void UpdateFillAmount(float amount);
    void UpdateLevel();
    void LoadDay(int day);
    void UpdateDay();
    void TaskStart();
    void TaskDone(int index);
    void TutorialPanelOnOff();
    void Closing();

    // The price panel.
    void SetPrice(const std::string& Nemo, const std::string& food);
    void SliderValueChange();
    void PlusPrice();
    void MinusPrice();
    void PriceOk();
    void PriceUpdate();
    void ProfitCheck();
    void SavePrice();

    static constexpr float kStartingCash = 1500;
    static constexpr float kLevelPoints = 100;  ///< points of a full bar

protected:
    void awake() override;
    void start() override;

private:
    void showLevel();
    void showPriceText(float price);
};

/// Weekday name of 0 (Monday) .. 6 (Sunday); empty outside.
std::string_view weekdayName(int day);

}  // namespace game
