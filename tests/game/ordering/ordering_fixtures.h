#pragma once
// Builders for the ordering tests: a small shop with a catalog, a ledger with three delivery spots,
// the click-sound player and the delivery manager with its panels, wired before they wake.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/saved_keys.h"
#include "game/ordering/ads_port.h"
#include "game/ordering/purchase_manager.h"
#include "game/stocking/box_description.h"
#include "tests/game/core/core_fixtures.h"

namespace game::testing {

/// Where the three delivery spots stand.
inline const std::vector<engine::Vec3> kSpots{{-6, 0, -3}, {-3, 0, -3}, {0, 0, -3}};

/// Records what the delivery side asked of the ads.
class AdsStandIn : public engine::Component, public AdsPort {
public:
    int rewarded = 0, interstitials = 0;
    void ShowRewardedAd() override { ++rewarded; }
    void ShowInterAds() override { ++interstitials; }
};

/// A catalog record whose delivery template is a product crate.
inline GameManager::ItemData crateItem(const std::string& name, float price) {
    GameManager::ItemData d = item(name, price);
    d.delivery_Prefab =
        engine::Template(name, [](engine::Object& root) { root.add<BoxDescription>().BoxType = "Cloth"; });
    return d;
}

struct Shop {
    LevelManager* ledger = nullptr;
    PurchaseManager* delivery = nullptr;
    engine::ManualClock* clock = nullptr;  ///< owned by the world's platform
};

inline engine::ManualClock& manualClock(engine::World& w, engine::DateTime at) {
    auto clock = std::make_unique<engine::ManualClock>(at);
    engine::ManualClock& ref = *clock;
    w.service<engine::Platform>().setClock(std::move(clock));
    return ref;
}

inline const engine::DateTime kMorning{2026, 3, 14, 9, 30, 0};

/// A shop scene holding what a delivery needs; `extra` adds more objects in the same build.
inline Shop makeShop(engine::testing::World& w, bool tutorialDone, engine::DateTime now = kMorning,
                     const std::function<void(engine::World&)>& extra = {}) {
    Shop shop;
    shop.clock = &manualClock(w.world(), now);
    if (tutorialDone) store(w).setInt(keys::tuts, 1);
    engine::World::BuildScope scope(w.world());
    makeSoundManager(w.world());
    makeCatalog(w.world(), {crateItem("Puppy", 120), crateItem("Kitten", 100), crateItem("Dog Food", 24)});
    shop.ledger = &makeLedger(w.world());
    for (size_t i = 0; i < kSpots.size(); ++i) {
        auto& spot = w->create("DeliverySpot" + std::to_string(i + 1));
        spot.setPosition(kSpots[i]);
        shop.ledger->DeliverySpawnPosition.emplace_back(spot);
    }
    auto& o = w->create("PurchaseManager");
    auto& pm = o.add<PurchaseManager>();
    auto& timerPanel = o.createChild("TimerParent");
    timerPanel.setActive(false);
    pm.TimerParent = timerPanel;
    pm.timerText = timerPanel.createChild("Timer").add<engine::Text>();
    pm.Energy = o.createChild("Energy").add<engine::Text>();
    auto& notice = o.createChild("DeliveryArrived");
    notice.setActive(false);
    pm.DeliveryArrived = notice;
    auto& loading = o.createChild("LoadingAdsPanel");
    loading.setActive(false);
    pm.LoadingAdsPanel = loading;
    shop.delivery = &pm;
    if (extra) extra(w.world());
    return shop;
}

/// Delivered boxes, in the order they were spawned.
inline std::vector<engine::Object*> boxes(engine::testing::World& w) {
    std::vector<engine::Object*> out;
    w->forEachObject([&](engine::Object& o) {
        if (o.name().ends_with("(Clone)") && !o.destroyed()) out.push_back(&o);
    });
    return out;
}

inline int boxCount(engine::testing::World& w) { return static_cast<int>(boxes(w).size()); }

/// The numbers the delivered boxes carry, in the order they were spawned.
inline std::vector<int> boxNumbers(engine::testing::World& w) {
    std::vector<int> out;
    for (engine::Object* box : boxes(w))
        if (auto* d = box->get<BoxDescription>()) out.push_back(d->instanceNo);
    return out;
}

/// Steps 0.02 s frames until the condition holds or the time runs out; the seconds it took, or -1.
inline float stepUntil(engine::testing::World& w, const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0; t <= maxSeconds; t += 0.02f) {
        if (done()) return t;
        w.step();
    }
    return done() ? maxSeconds : -1.f;
}

}  // namespace game::testing
