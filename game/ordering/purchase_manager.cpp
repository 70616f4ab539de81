#include "game/ordering/purchase_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/ordering/ads_port.h"
#include "game/ordering/delivered_box.h"

namespace game {

namespace {
// Orders unloaded in a row only lengthen the countdown up to its longest; more are counted no further.
constexpr int kMostOrdersInARow = 1'000'000;
}  // namespace

// Marks the manager as unloading for as long as the routine holding it lives, so an unloading that
// is stopped (by name, or with its object) frees the queue too.
class UnloadingMark {
public:
    explicit UnloadingMark(PurchaseManager& pm) : pm_(pm) { pm.unloading_ = true; }
    ~UnloadingMark() {
        if (PurchaseManager* pm = pm_.get()) pm->unloading_ = false;
    }
    UnloadingMark(const UnloadingMark&) = delete;
    UnloadingMark& operator=(const UnloadingMark&) = delete;

private:
    engine::Handle<PurchaseManager> pm_;
};

void PurchaseManager::awake() { instance = engine::Handle<PurchaseManager>(*this); }

void PurchaseManager::start() {
    auto& store = world().service<engine::Store>();
    multi = store.getCount(keys::multi, kMostOrdersInARow);
    filePath = (world().service<engine::Platform>().services().dataDir() / kFileName).string();
    ener = store.has(keys::energy) ? store.getInt(keys::energy) : kStartingEnergy;
    UpdateEnergy();
    OD = LoadOrderList();
    RestorePauseTime();
    adRoutine_ = startRoutine("Adtime", Adtime());
}

bool PurchaseManager::tutorialDone() { return world().service<engine::Store>().has(keys::tuts); }

// ---- the countdown -----------------------------------------------------------------------------

void PurchaseManager::update() {
    if (!timer) return;
    if (OD.empty()) {  // nothing left to count down for
        timer = false;
        setActive(TimerParent, false);
        return;
    }
    if (timeRemaining > 0) {
        if (TimerParent && !TimerParent->activeSelf()) TimerParent->setActive(true);
        timeRemaining -= world().time().deltaTime;
        if (timerText) timerText->text = engine::format::fixed2(timeRemaining);
    } else {
        if (TimerParent && TimerParent->activeSelf()) TimerParent->setActive(false);
        timeRemaining = 0;
        if (timerText) timerText->text = engine::format::fixed2(0);
        startRoutine("delay", delay());
        timer = false;
    }
}

void PurchaseManager::AddOrder(const std::string& Name, int Quantity) { AddOrders({{Quantity, Name}}); }

void PurchaseManager::AddOrders(const std::vector<Order>& orders) {
    if (orders.empty()) return;
    OD.insert(OD.end(), orders.begin(), orders.end());
    // The payment (the cash already taken) and the orders reach the disk together.
    commitQueue();
    if (timer) return;
    timeRemaining = tutorialDone() ? kFirstCountdown : kTutorialCountdown;
    timer = true;
}

void PurchaseManager::StartOrder() { startRoutine("delay", delay()); }

void PurchaseManager::StopOrder() { stopRoutine("delay"); }

// ---- unloading ---------------------------------------------------------------------------------

const GameManager::ItemData* PurchaseManager::recordOf(const Order& order) {
    GameManager* gm = GameManager::instance.get();
    const GameManager::ItemData* record = gm ? gm->findByDeliveryName(order.Name) : nullptr;
    if (!record)
        world().log().error("no catalog record named '" + engine::clipped(order.Name) + "': the order of " +
                            std::to_string(order.quantity) + " boxes is dropped");
    return record;
}

bool PurchaseManager::spawnBox(const GameManager::ItemData& record, bool tutorialSpot) {
    LevelManager* lm = LevelManager::Instance.get();
    const int spots = lm ? static_cast<int>(lm->DeliverySpawnPosition.size()) : 0;
    const int index = tutorialSpot ? kTutorialSpot : world().random().indexBelow(spots);
    if (index >= spots || !lm->DeliverySpawnPosition[static_cast<size_t>(index)]) {
        world().log().error("no delivery spot " + std::to_string(index) + " for a box of '" +
                            record.delivery_Prefab.name() + "'");
        return false;
    }
    auto& store = world().service<engine::Store>();
    const int number = store.getCount(keys::TotalCBoxes) + 1;
    store.setInt(keys::TotalCBoxes, number);
    engine::Vec3 at = lm->DeliverySpawnPosition[static_cast<size_t>(index)]->position();
    engine::Object& box = world().instantiate(record.delivery_Prefab, at, engine::Quat::identity());
    setUpDeliveredBox(box, number);
    return true;
}

void PurchaseManager::dropHead() {
    if (OD.empty()) return;
    OD.erase(OD.begin());
    ++ordersRemoved_;
}

void PurchaseManager::removeHead() {
    dropHead();
    SaveOrderList();
}

bool PurchaseManager::unloadBox(const GameManager::ItemData& record, bool tutorialSpot) {
    if (OD.empty() || !spawnBox(record, tutorialSpot)) return false;
    // The box's record and the counter reach the disk with the queue's next text (commitQueue); then
    // the file forgets the box. A kill in between is finished at the next start, so a paid box is
    // neither lost nor delivered twice.
    if (--OD.front().quantity <= 0) dropHead();
    commitQueue();
    return true;
}

void PurchaseManager::commitQueue() {
    auto& store = world().service<engine::Store>();
    store.setString(keys::OrdersAfterUnload, orders_file::write(OD));
    store.flush();
    SaveOrderList();
    store.erase(keys::OrdersAfterUnload);
    store.flush();
}

void PurchaseManager::endHead(const Order& head, int left, bool stuck) {
    if (!stuck && (left > 0 || head.quantity <= 0)) removeHead();
}

// Counts an ended countdown whose unloading waits behind another one, for as long as it waits.
class WaitingDelivery {
public:
    explicit WaitingDelivery(PurchaseManager& pm) : pm_(pm) { ++pm.waitingDeliveries_; }
    ~WaitingDelivery() {
        if (PurchaseManager* pm = pm_.get()) --pm->waitingDeliveries_;
    }
    WaitingDelivery(const WaitingDelivery&) = delete;
    WaitingDelivery& operator=(const WaitingDelivery&) = delete;

private:
    engine::Handle<PurchaseManager> pm_;
};

engine::Routine PurchaseManager::delay() {
    co_await engine::NextFrame{};
    // One unloading at a time: a countdown that ended meanwhile waits for the one under way.
    if (unloading_) {
        WaitingDelivery waiting(*this);
        engine::WaitUntil otherUnloadingDone{[this] { return !unloading_; }};
        co_await otherUnloadingDone;
    }
    UnloadingMark mark(*this);
    timer = false;
    setActive(TimerParent, false);
    if (OD.empty()) {
        world().log().warning("a delivery found no pending order");
        co_return;
    }
    const Order head = OD.front();
    const GameManager::ItemData* record = recordOf(head);
    const bool known = record != nullptr;
    const bool tutorialSpot = !tutorialDone();
    int left = head.quantity;
    bool stuck = false;
    while (record && left > 0) {
        if ((stuck = !unloadBox(*record, tutorialSpot))) break;
        --left;
        co_await engine::Wait{kBoxInterval};
        // The catalog is scene data that may be gone after a wait.
        record = recordOf(head);
    }
    endHead(head, left, stuck);
    if (known) {
        if (DeliveryArrived) {
            DeliveryArrived->setActive(false);
            DeliveryArrived->setActive(true);
        }
        playClickSound(world(), kArrivalClick);
    }
    if (OD.empty()) {
        multi = 0;
        world().service<engine::Store>().setInt(keys::multi, 0);
        timeRemaining = 0;
        if (timerText) timerText->text = engine::format::fixed2(0) + " seconds";
        timer = false;
    } else {
        ++multi;
        timeRemaining =
            tutorialDone()
                ? std::min(kFirstCountdown + kCountdownStep * static_cast<float>(multi), kLongestCountdown)
                : kTutorialCountdown;
        timer = true;
    }
}

// ---- time away ---------------------------------------------------------------------------------

void PurchaseManager::onApplicationFocus(bool hasFocus) {
    // The time away ends when the focus comes back: it is credited then, and time played afterwards
    // is not credited again at the next scene start.
    if (hasFocus) {
        RestorePauseTime();
    } else {
        SavePauseTime();
    }
}

void PurchaseManager::SavePauseTime() {
    auto& platform = world().service<engine::Platform>();
    pauseTime = platform.now();
    auto& store = world().service<engine::Store>();
    store.setString(PauseTimeKey, platform.culture().formatGeneral(pauseTime));
    // The app may be killed while it is away: the moment must be on disk now.
    store.flush();
}

void PurchaseManager::RestorePauseTime() { startRoutine("Gap", Gap()); }

engine::Routine PurchaseManager::Gap() {
    auto& store = world().service<engine::Store>();
    auto& platform = world().service<engine::Platform>();
    engine::DateTime paused;
    const std::string text = store.getString(PauseTimeKey);
    if (!store.has(PauseTimeKey)) co_return;
    if (!platform.culture().parseGeneral(text, paused)) {
        world().log().warning("PauseTime '" + text + "' is not a date and time: no time away is credited");
        co_return;
    }
    // A later focus loss writes a newer moment, which is not this credit's to delete.
    auto credited = [&store, text] {
        if (store.getString(PauseTimeKey) == text) store.erase(PauseTimeKey);
    };
    pauseTime = paused;
    elapsedSeconds = static_cast<double>(platform.now().secondsSince(pauseTime));
    if (OD.empty()) {
        credited();
        co_return;
    }
    // The credit is for the orders waiting now; one bought meanwhile waits its own countdown.
    const int waitingNow = static_cast<int>(OD.size());
    const int removedNow = ordersRemoved_;
    if (unloading_) {
        engine::WaitUntil otherUnloadingDone{[this] { return !unloading_; }};
        co_await otherUnloadingDone;
    }
    UnloadingMark mark(*this);
    int droppedUnsaved = 0;  // orders left the queue in memory since the file was last written
    // One order per whole ten seconds away; a clock set back credits nothing.
    const long long credit =
        elapsedSeconds > 0 ? static_cast<long long>(elapsedSeconds) / kSecondsPerCredit : 0;
    for (long long n = 0; n < credit; ++n) {
        if (OD.empty() || ordersRemoved_ - removedNow >= waitingNow) {
            setActive(TimerParent, !OD.empty() && timer);
            break;
        }
        setActive(TimerParent, true);
        const Order head = OD.front();
        const GameManager::ItemData* record = recordOf(head);
        int left = head.quantity;
        bool stuck = false;
        while (record && left > 0) {
            // The box's write of the queue also carries the orders dropped before it.
            if ((stuck = !unloadBox(*record, false))) break;
            droppedUnsaved = 0;
            --left;
            co_await engine::Wait{kBoxInterval};
            record = recordOf(head);
        }
        if (stuck) break;
        if (left > 0 || head.quantity <= 0) {
            // An order without boxes (or without its record) leaves the queue in memory; the file is
            // written once for a frame's worth of them, then the next frame goes on.
            dropHead();
            if (++droppedUnsaved >= kCreditDropsPerFrame) {
                SaveOrderList();
                droppedUnsaved = 0;
                co_await engine::NextFrame{};
            }
        }
    }
    if (droppedUnsaved > 0) SaveOrderList();
    if (!OD.empty()) {
        // A countdown that runs already (an order bought meanwhile) or one that ended and waits to
        // unload keeps its place; otherwise the rest comes after the usual short countdown.
        if (!timer && waitingDeliveries_ == 0) {
            timeRemaining = kTutorialCountdown;
            timer = true;
        }
    } else {
        // A credit that used up the queue exactly must not leave the panel (and its skip buttons)
        // showing a countdown that does not run.
        setActive(TimerParent, false);
    }
    credited();
}

// ---- the file ----------------------------------------------------------------------------------

std::vector<Order> PurchaseManager::LoadOrderList() {
    finishCutUnloading();
    return orders_file::load(filePath, world().log());
}

void PurchaseManager::finishCutUnloading() {
    auto& store = world().service<engine::Store>();
    if (!store.has(keys::OrdersAfterUnload)) return;
    std::vector<Order> orders;
    std::string error;
    if (orders_file::parse(store.getString(keys::OrdersAfterUnload), orders, error)) {
        world().log().warning("the last unloading was cut short; " + filePath + " is brought up to date");
        orders_file::save(filePath, orders, world().log());
    } else {
        world().log().error("the saved queue of a cut-short unloading cannot be read (" + error + ")");
    }
    store.erase(keys::OrdersAfterUnload);
    store.flush();
}

void PurchaseManager::SaveOrderList() {
    OrderListWrapper wrapper{OD};
    orders_file::save(filePath, wrapper.orders, world().log());
}

// ---- energy and rewards ------------------------------------------------------------------------

void PurchaseManager::UpdateEnergy() {
    world().service<engine::Store>().setInt(keys::energy, ener);
    if (Energy) Energy->text = engine::format::integer(ener);
}

void PurchaseManager::UseEnergy() {
    // Energy buys the end of a countdown; with none running there is nothing to skip.
    if (!timer || ener < kEnergyCost) return;
    timeRemaining = kSkipRemaining;
    ener -= kEnergyCost;
    UpdateEnergy();
}

void PurchaseManager::QuickDelivery() { timeRemaining = kSkipRemaining; }

void PurchaseManager::SkipDeliveryTimeAd() {
    world().service<engine::Store>().setInt(keys::Reward, 1);
    showRewardedAd(world());
}

void PurchaseManager::GiveCash(float cash) {
    loadAmount = cash;
    world().service<engine::Store>().setInt(keys::Reward, 2);
    showRewardedAd(world());
}

void PurchaseManager::GiveEnergy(float energy) {
    loadAmount = energy;
    world().service<engine::Store>().setInt(keys::Reward, 3);
    showRewardedAd(world());
}

void PurchaseManager::AddRewardCash() {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm) {
        world().log().error("no LevelManager to pay the rewarded cash into");
        return;
    }
    lm->cashMoney += loadAmount;
    lm->UpdateCash();
}

void PurchaseManager::AddRewardEnergy() {
    ener += static_cast<int>(loadAmount);
    UpdateEnergy();
}

void PurchaseManager::ShowInterstitialAds() { showInterAds(world()); }

engine::Routine PurchaseManager::Adtime() {
    co_await engine::Wait{kAdInterval};
    // Without ads, or while they are switched off, there is no ad to announce.
    AdsPort* ads = findAds(world());
    bool announce = ads && ads->interstitialsAllowed();
    if (announce) setActive(LoadingAdsPanel, true);
    co_await engine::Wait{kAdLoadingSeconds};
    if (announce) setActive(LoadingAdsPanel, false);
    if (ad) {
        ad = false;
    } else {
        ShowInterstitialAds();
    }
    adRoutine_ = startRoutine("Adtime", Adtime());
}

}  // namespace game
