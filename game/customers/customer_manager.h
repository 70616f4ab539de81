#pragma once
// The shop's working day: open and closed through the sign, the clock on the HUD (one game minute
// every 0.7 s from 08:00), the sky at dawn and dusk, the end of the day after 19:00 once the tutorial
// is done, the next day (a reload of the shop), the daily tax, and customers spawned while open.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/render/shape.h"
#include "engine/ui/widgets.h"

namespace game {

class CustomerAI;

class CustomerManager : public engine::Component {
public:
    inline static engine::Handle<CustomerManager> Instance;

    engine::Handle<engine::DirectionalLight> dir;
    engine::Handle<engine::Object> dayendpanel;  ///< the day is over, customers still inside
    engine::Handle<engine::Object> newdawn;      ///< new-day overlay, hidden on the first opening
    engine::Handle<engine::Object> nonewcus;     ///< the day is over and the shop is empty
    engine::Handle<engine::Object> NextDayPanel;
    std::vector<engine::Handle<CustomerAI>> cus;  ///< customers inside that have not begun to leave
    engine::Handle<engine::Object> Open, Close;   ///< the sign's faces; exactly one is shown
    engine::Handle<engine::Object> NextDay;       ///< the next-day button
    engine::Handle<engine::Object> Loading;       ///< shown, it reloads the shop
    engine::Event<> eve;
    uint32_t openshop = 0;  ///< layers the sign's look ray tests
    engine::Handle<engine::Object> temp_shop;
    engine::Handle<engine::Object> Shop_btn;
    engine::Handle<engine::Text> time;
    bool open = false;
    bool wow = true;  ///< the clock has not been started in this run
    float delayBetweenCustomers = 2;
    bool yo = false;       ///< the day is over and its end panels are managed
    bool deactive = true;  ///< the sky is in its night state
    std::vector<engine::Template> Customers_Prefabs;
    engine::Handle<engine::Object> startPos, endPos;  ///< the street ends
    bool allow_customers = false;
    int hours = 8;
    int minutes = 0;
    float tax = 0;
    int angry_customers = 0;  ///< customers who left without buying in this run
    /// The day's statistics on the end-of-day panel, filled by PublishDay.
    engine::Handle<engine::Text> served_txt, lost_txt, income_txt, supplies_txt, tax_txt, balance_txt;
    engine::Color dayColor = engine::Color::white();
    engine::Color nightColor = engine::Color::black();

    ENGINE_INSPECT(CustomerManager, dir, dayendpanel, newdawn, nonewcus, NextDayPanel, cus, Open, Close,
                   NextDay, Loading, openshop, temp_shop, Shop_btn, time, open, wow, delayBetweenCustomers,
                   yo, deactive, Customers_Prefabs, startPos, endPos, allow_customers, hours, minutes, tax,
                   angry_customers, served_txt, lost_txt, income_txt, supplies_txt, tax_txt, balance_txt,
                   dayColor, nightColor, dayOver_, taxPaid_)
    ENGINE_METHODS(CustomerManager, OpenShop, NextDays, MovetoNextDay, PayTax, PublishDay, WatchAdd, dayOver)

    /// Toggles the shop open or closed; once the day is over it only closes.
    void OpenShop();
    /// Opens the end-of-day panel with the day's statistics.
    void NextDays();
    void MovetoNextDay();
    /// Takes the daily tax, once per day.
    void PayTax();
    /// Fills the end-of-day statistics: customers served and lost, sales, supplies, the tax and the
    /// balance.
    void PublishDay();
    void WatchAdd() {}
    /// Sends a customer whose rack was empty to the first rack with stock; false when none has any.
    bool ReassignShelf(CustomerAI& C);
    /// A customer began to leave: it no longer counts as inside.
    void Remove(CustomerAI& C);

    /// The clock's text: "08:01AM", "13:01PM" (the hour is not turned into a 12-hour clock).
    static std::string clockText(int hours, int minutes);
    bool dayOver() const { return dayOver_; }

    static constexpr float kTickSeconds = 0.7f;
    static constexpr int kMaxCustomers = 4;
    static constexpr float kSignReach = 16;
    static constexpr float kDayExposure = 0.54f;
    static constexpr float kDuskExposure = 0.85f;
    static constexpr float kDawnSeconds = 1;
    static constexpr float kDuskSeconds = 3;
    static constexpr int kOpenCloseClick = 14;

protected:
    void awake() override { Instance = engine::handleOf(*this); }
    void start() override;
    void update() override;

private:
    void OpenOrClose();
    void Openstarting();
    void Stopping();
    void StartDay();
    void DayEnd();
    void tick();
    void endTheDay();
    void spawnOne();
    engine::Routine Time();
    engine::Routine SpawnCustomers();
    engine::Routine Scene();

    bool dayOver_ = false;  // the day ended: the shop cannot open again in this run
    bool taxPaid_ = false;
};

}  // namespace game
