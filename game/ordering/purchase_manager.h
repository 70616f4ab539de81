#pragma once
// The queue of paid orders waiting for delivery: kept in "orders.json", counted down on the shop
// screen, unloaded one order at a time as boxes at the delivery spots, and credited for the time the
// game was away. Also the energy that skips a countdown, the rewarded payouts and the pacing of
// interstitial ads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/date_time.h"
#include "engine/ui/widgets.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/ordering/order.h"

namespace game {

class PurchaseManager : public engine::Component {
public:
    /// What "orders.json" holds: the queue, head first.
    struct OrderListWrapper {
        std::vector<Order> orders;
        ENGINE_RECORD(orders)
    };

    bool ad = true;        ///< the first interstitial slot of a scene run shows no ad
    float loadAmount = 0;  ///< cash or energy waiting for its rewarded ad
    engine::Handle<engine::Object> LoadingAdsPanel;
    inline static engine::Handle<PurchaseManager> instance;
    engine::Handle<engine::Object> DeliveryArrived;
    int multi = 0;  ///< orders unloaded since the queue was last empty
    engine::Handle<engine::Text> Energy;
    int ener = 0;
    engine::Handle<engine::Object> TimerParent;
    engine::DateTime pauseTime;
    double elapsedSeconds = 0;  ///< absence last credited
    static constexpr std::string_view PauseTimeKey = "PauseTime";
    engine::Handle<engine::Text> timerText;
    std::string filePath;
    bool timer = false;  ///< a countdown runs
    float timeRemaining = 5;
    std::vector<Order> OD;  ///< the queue, head first

    ENGINE_INSPECT(PurchaseManager, ad, loadAmount, LoadingAdsPanel, DeliveryArrived, multi, Energy, ener,
                   TimerParent, elapsedSeconds, timerText, filePath, timer, timeRemaining, OD)
    ENGINE_METHODS(PurchaseManager, AddOrder, StartOrder, StopOrder, UseEnergy, QuickDelivery,
                   SkipDeliveryTimeAd, GiveCash, GiveEnergy, AddRewardCash, AddRewardEnergy,
                   ShowInterstitialAds, UpdateEnergy, SaveOrderList, RestorePauseTime, SavePauseTime,
                   unloading)

    // Called by the cart and bound to buttons.
    void AddOrder(const std::string& Name, int Quantity);
    /// Queues paid orders as one step: what the store holds (the payment) and the queue reach the disk
    /// together, so a kill keeps both or neither.
    void AddOrders(const std::vector<Order>& orders);
    void StartOrder();
    void StopOrder();
    void UseEnergy();
    void QuickDelivery();
    void SkipDeliveryTimeAd();
    void GiveCash(float cash);
    void GiveEnergy(float energy);
    // Rewarded payouts, called by the ads after a reward was earned.
    void AddRewardCash();
    void AddRewardEnergy();
    void ShowInterstitialAds();

    void UpdateEnergy();
    std::vector<Order> LoadOrderList();
    void SaveOrderList();
    void RestorePauseTime();
    void SavePauseTime();

    /// An order is being unloaded (by a delivery or by the time-away credit).
    bool unloading() const { return unloading_; }

    static constexpr std::string_view kFileName = keys::OrdersFile;
    static constexpr int kEnergyCost = 5;
    static constexpr int kStartingEnergy = 100;
    static constexpr float kFirstCountdown = 60;
    static constexpr float kTutorialCountdown = 5;
    static constexpr float kCountdownStep = 15;
    static constexpr float kLongestCountdown = 120;
    static constexpr float kBoxInterval = 0.2f;
    static constexpr int kSecondsPerCredit = 10;
    /// Orders without boxes the time-away credit drops in one frame (one file write for all of them).
    static constexpr int kCreditDropsPerFrame = 64;
    static constexpr float kAdInterval = 60;
    static constexpr float kAdLoadingSeconds = 3;
    static constexpr int kTutorialSpot = 2;
    static constexpr int kArrivalClick = 10;
    static constexpr float kSkipRemaining = 0.01f;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;

private:
    friend class UnloadingMark;
    friend class WaitingDelivery;

    engine::Routine delay();
    engine::Routine Gap();
    engine::Routine Adtime();
    /// Numbers and spawns one box of the record at a delivery spot; false (error logged) without one.
    bool spawnBox(const GameManager::ItemData& record, bool tutorialSpot);
    /// The catalog record of an order, or null with an error naming it (the order is then dropped).
    const GameManager::ItemData* recordOf(const Order& order);
    /// The head leaves the queue in memory only; removeHead() also writes the file.
    void dropHead();
    void removeHead();
    /// Spawns one box of the head order and makes that durable as one step; false (nothing changed)
    /// when no box could be spawned.
    bool unloadBox(const GameManager::ItemData& record, bool tutorialSpot);
    /// After the head's boxes: the head leaves the queue here when it had no boxes or lost its record
    /// (with its last box it has left already); one whose box found no spot stays for the next delivery.
    void endHead(const Order& head, int left, bool stuck);
    /// Makes the store's changes and the queue durable as one step: the store is flushed with the
    /// queue's text beside it, then the file is written and the text forgotten. A start after a kill in
    /// between writes the text to the file (finishCutUnloading).
    void commitQueue();
    /// The queue's text left in the store by a box whose file rewrite a kill cut short goes to the file.
    void finishCutUnloading();
    bool tutorialDone();

    bool unloading_ = false;
    int waitingDeliveries_ = 0;  ///< ended countdowns whose unloading waits for another one
    int ordersRemoved_ = 0;      ///< orders that left the queue, to tell them from ones added later
    engine::RoutineId adRoutine_;
};

}  // namespace game
