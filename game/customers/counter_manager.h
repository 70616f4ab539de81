#pragma once
// The checkout counter: the player steps behind it, taps the customer's products into the bag, takes
// the cash or the card, gives the change note by note (or types the total on the keypad), and approves
// the sale. It also targets the shop computer and opens its view. The day's statistics live here.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/customers/checkout_ports.h"
#include "game/customers/customer_ports.h"
#include "game/ordering/supplies_cost.h"
#include "game/stocking/item_ids.h"

namespace game {

class CounterManager : public engine::Component, public SuppliesCostPort, public CustomerCounter {
public:
    inline static engine::Handle<CounterManager> Instance;

    // The day's statistics, for this run of the shop scene.
    engine::Handle<engine::Text> supplies_txt, profit_txt, customers_txt, income_txt, balance_txt;
    float Supplies_cost = 0;  ///< paid for stock orders
    float Gains = 0;          ///< sale totals approved
    int happy_customers = 0;  ///< sales approved

    engine::Handle<engine::Object> cardpop_pos;                   ///< where a taken card is laid
    engine::Handle<engine::Object> FoodCheckout, AnimalCheckout;  ///< the checkout set-ups on the counter
    engine::Handle<engine::Object> cardref;                       ///< the card being processed
    engine::Handle<engine::Object> temp_shop;                     ///< the computer last highlighted
    bool ShopDetection = true;                                    ///< the look ray looks for the computer
    engine::Handle<engine::Object> WrongValue;                    ///< re-shown on every wrong amount
    engine::Handle<engine::Object> cardSystemPanel;
    engine::Handle<engine::Text> cardinput_txt;  ///< what the keypad typed
    engine::Handle<engine::VirtualCamera> marketCam, ShopCam;
    uint32_t CounterdeskLayer = 0, shopLayer = 0;  ///< layer masks of the counter's things and the computer
    engine::Handle<engine::Object> CheckoutOn_btn, CheckOutLeave_btn;
    engine::Handle<engine::Object> StartPos;  ///< where change appears and the customer's cash lands
    std::vector<engine::Handle<engine::Object>> RandomPos;  ///< spots on the change piles
    engine::Handle<engine::Object> desktrans;               ///< the desk last highlighted
    engine::Handle<engine::Object> Shop_btn, Shop_Panel;
    std::vector<engine::Template> Money_Prefabs;  ///< the ten denominations, by index (see kDenominations)
    std::vector<engine::Handle<engine::Object>> Moneycache;  ///< change given in this sale, in order
    std::vector<float> OldMoney;                             ///< their amounts
    bool Allow = true;                                       ///< change can be given (not while a reset runs)
    bool AIOn = false;  ///< the cash panel opens as soon as the cash is taken, not when it lands
    engine::Handle<engine::Object> ChangePanel;
    bool Counter = false;  ///< the player is behind the counter
    engine::Handle<engine::Object> CashPayment, Waiting, CardPayment;
    engine::Handle<engine::Text> Received, Total, Change, Give, total2;
    float Rec = 0;          ///< handed over by the customer, whole dollars
    float TotalAmount = 0;  ///< the sale total, in cents
    float change = 0;       ///< change due
    float give = 0;         ///< change given so far
    bool isTouching = false;

    ENGINE_INSPECT(CounterManager, supplies_txt, profit_txt, customers_txt, income_txt, balance_txt,
                   Supplies_cost, Gains, happy_customers, cardpop_pos, FoodCheckout, AnimalCheckout, cardref,
                   temp_shop, ShopDetection, WrongValue, cardSystemPanel, cardinput_txt, marketCam, ShopCam,
                   CounterdeskLayer, shopLayer, CheckoutOn_btn, CheckOutLeave_btn, StartPos, RandomPos,
                   desktrans, Shop_btn, Shop_Panel, Moneycache, OldMoney, Allow, AIOn, ChangePanel, Counter,
                   CashPayment, Waiting, CardPayment, Received, Total, Change, Give, total2, Rec, TotalAmount,
                   change, give, isTouching, saleOpen)
    ENGINE_METHODS(CounterManager, OnDesk, LeaveDesk, ShopOn, ShopOff, AddGiveChange, ReverseMoney,
                   Resetgivechange, Done, CardCheckOut, ClearCard, CardDone, PublishStats, ShopeDetectionSet,
                   CashPaymentCheck, ChangeCashPanel, Change_CardPanel, AddShirtCounter, Sellable,
                   AddSuppliesCost)

    // Buttons.
    void OnDesk();
    void LeaveDesk();
    void ShopOn();
    void ShopOff();
    void AddGiveChange(float amountToAdd);
    void ReverseMoney();
    void Resetgivechange();
    void Done();
    void CardCheckOut(const std::string& i);
    void ClearCard();
    void CardDone();
    void ChangeGiveTextColor(engine::Color color);
    void PublishStats();
    void ShopeDetectionSet(bool allow) { ShopDetection = allow; }

    // Called by the customer, the queue and the checkouts.
    void CustomerOnCounter(const std::vector<engine::Handle<ItemIDs>>& t) override;
    void CustomerOnCounter(const std::string& Category, const std::string& Name) override;
    /// Sets up the payment of a sale of that total; a second call for the same sale is ignored.
    void CashPaymentCheck(float Total) override;
    void ChangeCashPanel() override;
    void Change_CardPanel();
    /// All products are in the bag: the first customer in the queue pays.
    void AddShirtCounter();
    /// The product can be checked out here: it has a price record and, for an animal, a display model.
    /// Otherwise false, with an error logged, and the customer should not take it.
    bool Sellable(const ItemIDs& product) override;
    bool aiOn() const override { return AIOn; }
    engine::Object* moneyLanding() const override { return StartPos.get(); }

    void AddSuppliesCost(float amount) override { Supplies_cost += amount; }

    struct Denomination {
        float amount;
        int sound;  ///< click sound
    };
    static constexpr Denomination kDenominations[] = {{0.01f, 13}, {0.05f, 13}, {0.1f, 13}, {0.2f, 13},
                                                      {0.5f, 13},  {1, 12},     {5, 12},    {10, 12},
                                                      {20, 12},    {50, 12}};
    static constexpr float kLookReach = 7;
    static constexpr int kCounterPriority = 11;
    static constexpr int kShopPriority = 20;
    static constexpr float kShopPanelDelay = 1.2f;
    static constexpr float kResetStep = 0.2f;
    static constexpr float kReAssignDelay = 0.2f;
    static constexpr float kCardSeconds = 0.5f;
    static constexpr float kTouchRelease = 0.1f;
    static constexpr float kLevelPointsPerSale = 10;

    /// Cents of a keypad entry: digits with at most one point or comma and at most two decimals.
    static std::optional<long> enteredCents(const std::string& text);

protected:
    void awake() override { Instance = engine::handleOf(*this); }
    void update() override;

private:
    void Desk();
    void DetectShop();
    void CheckoutCast();
    void tapAt(engine::Vec2 screen);
    void takeCash(engine::Object& cash);
    void takeCard(engine::Object& card);
    void Approve();
    void wrongValue();
    bool throwShown() const;
    CheckoutQueue* queue() const;
    engine::Routine delay();
    engine::Routine Clear();
    engine::Routine ReAssign();
    engine::Routine releaseTouch();
    engine::Routine waiting();

    bool saleOpen = false;  ///< a payment is set up and not yet approved
};

/// On the card panel: switches the counter to it, or hides itself (editor-bound events).
class CardSystem : public engine::Component {
public:
    ENGINE_TYPE(CardSystem)
    ENGINE_METHODS(CardSystem, CardPanel, Disableing)
    void CardPanel();
    void Disableing() { object().setActive(false); }
};

}  // namespace game
