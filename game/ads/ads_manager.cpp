/*
 * Keeps one ad ready for each of three full-screen formats, runs two banners and pays out rewarded
 * ads. Only the manager held in instance starts loading: the app open ad in onEnable, the rest in
 * start. A request goes through load, loaded and subscribe, and the closed and failedToOpen
 * handlers call load again, so a used slot refills. loading_ counts the requests under way per
 * format. Callbacks that reach back to the manager capture a Handle and test it first, since they
 * can run after the manager is gone.
 */
#include "game/ads/ads_manager.h"

#include "engine/ads/ads_service.h"
#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/ads/ads_on_off.h"
#include "game/core/persistent.h"
#include "game/core/saved_keys.h"
#include "game/ordering/purchase_manager.h"

namespace game {

using engine::ads::AdFormat;
using engine::ads::AdValue;

struct AdsManager::Format {
    const char* loading;     // logged when a load starts
    const char* failedLoad;  // + the error text
    const char* loadedLine;  // + the response information
    const char* name;        // "Interstitial ad" in the event lines
};

// The table entries are static, so the returned reference stays valid after the call. Their texts
// are string literals, which lets subscribe keep the bare name pointer in its handlers.
const AdsManager::Format& AdsManager::formatOf(AdFormat format) {
    static const Format appOpen{"Loading the app open ad.", "app open ad failed to load an ad with error : ",
                                "App open ad loaded with response : ", "App open ad"};
    static const Format interstitial{"Loading the interstitial ad.",
                                     "interstitial ad failed to load an ad with error : ",
                                     "Interstitial ad loaded with response : ", "Interstitial ad"};
    static const Format rewarded{"Loading the rewarded ad.", "Rewarded ad failed to load an ad with error : ",
                                 "Rewarded ad loaded with response : ", "Rewarded ad"};
    switch (format) {
        case AdFormat::AppOpen:
            return appOpen;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
    }
    // A value that matches no case is logged as an interstitial, the same fallback that held uses
    // for the slot.
    return interstitial;
}

namespace {
// The amount is printed in micros, unconverted: 1500000 with currency code USD gives "Rewarded ad
// paid 1500000 USD."
std::string paidLine(const char* name, const AdValue& value) {
    return std::string(name) + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}
}  // namespace

// Returns the slot itself rather than a copy of the pointer, because load empties it and loaded
// replaces it through this reference.
std::shared_ptr<engine::ads::FullScreenAd>& AdsManager::held(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return appOpenAd;
        case AdFormat::Rewarded:
            return rewardedAd;
        case AdFormat::Interstitial:
            break;
    }
    return interstitial;
}

engine::ads::AdsSdk& AdsManager::sdk() { return world().service<engine::ads::Ads>().sdk(); }

void AdsManager::awake() { keepFirstInstance(*this, instance); }

void AdsManager::onEnable() {
    // Relies on awake having settled which manager is the instance; a duplicate loads nothing here
    // and returns early from start.
    if (instance.get() == this) LoadAppOpenAds();
}

void AdsManager::start() {
    if (instance.get() != this) return;
    AdsInitialize();
    AppOpenInitalize();
}

void AdsManager::onDestroy() {
    // Zero means no subscription was made, as in a duplicate manager that never reached
    // AppOpenInitalize.
    if (appStateSubscription_ == 0) return;
    if (auto* ads = world().findService<engine::ads::Ads>())
        ads->sdk().appStateChanged.unsubscribe(appStateSubscription_);
    appStateSubscription_ = 0;
}

void AdsManager::AdsInitialize() {
    // Nothing waits for the completion callback: the load requests follow at once.
    sdk().initialize([] {});
    LoadInterstitialAd();
    LoadBanner();
    LoadRewardedAd();
    loadBigBanner();
    // The hide calls come last because they do nothing until the banners exist. Both banners then
    // stay hidden until a show call.
    hideBanner();
    hideBigBanner();
}

void AdsManager::AppOpenInitalize() {
    engine::Handle<AdsManager> self(*this);
    // The id is kept so that onDestroy can unsubscribe.
    appStateSubscription_ = sdk().appStateChanged.subscribe([self](engine::ads::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
    world().log().info("APP OPEN INITALIZATION COMPLETE");
}

void AdsManager::LoadAppOpenAds() { load(AdFormat::AppOpen); }
void AdsManager::LoadInterstitialAd() { load(AdFormat::Interstitial); }
void AdsManager::LoadRewardedAd() { load(AdFormat::Rewarded); }

void AdsManager::load(AdFormat format) {
    // The old ad is destroyed before its successor is requested, so the slot is empty while the
    // request runs and the show methods report the ad as not ready.
    if (auto& ad = held(format)) {
        ad->destroy();
        ad.reset();
    }
    world().log().info(formatOf(format).loading);
    const std::string& unit = format == AdFormat::AppOpen    ? AppOpenId
                              : format == AdFormat::Rewarded ? RewardedID
                                                             : interstitialID;
    // A count rather than a flag, because two requests for one format can overlap: after the first
    // answer it drops from 2 to 1, and loadIfMissing still holds back. It is raised before the SDK
    // call, so the count is right even if the answer comes during that call.
    ++loading_[static_cast<int>(format)];
    engine::Handle<AdsManager> self(*this);
    sdk().load(format, unit,
               [self, format](std::shared_ptr<FullScreenAd> ad, const engine::ads::AdError* error) {
                   AdsManager* manager = self.get();
                   if (!manager) {
                       // With the manager gone no slot is left to own the ad, so it is destroyed
                       // here.
                       if (ad) ad->destroy();
                       return;
                   }
                   // Lowered before the error check so that failures count as answers too;
                   // otherwise one failed load would keep loadIfMissing from ever requesting that
                   // format again.
                   --manager->loading_[static_cast<int>(format)];
                   if (!ad || error) {
                       manager->world().log().error(formatOf(format).failedLoad +
                                                    (error ? error->message : std::string()));
                       return;
                   }
                   manager->loaded(format, std::move(ad));
               });
}

void AdsManager::loaded(AdFormat format, std::shared_ptr<FullScreenAd> ad) {
    world().log().info(formatOf(format).loadedLine + ad->responseInfo());
    // Two loads on the way for one format: the later ad replaces the earlier one.
    auto& slot = held(format);
    // The comparison keeps an ad that is already in the slot from being destroyed when it is
    // delivered again.
    if (slot && slot != ad) slot->destroy();
    slot = std::move(ad);
    // Goes through the slot because ad has been moved from and is now empty.
    subscribe(format, *slot);
}

// Requests an ad only when none is held and none is under way, so repeated show calls do not pile
// up requests.
void AdsManager::loadIfMissing(AdFormat format) {
    if (!held(format) && loading_[static_cast<int>(format)] == 0) load(format);
}

// Attaches the logging and reload handlers to one ad object. They belong to that ad, so each newly
// loaded ad needs its own call. The log pointer is used only after the handle test.
void AdsManager::subscribe(AdFormat format, FullScreenAd& ad) {
    engine::Handle<AdsManager> self(*this);
    const char* name = formatOf(format).name;
    engine::Log* log = &world().log();
    ad.paid.subscribe([self, log, name](const AdValue& value) {
        if (self) log->info(paidLine(name, value));
    });
    ad.impression.subscribe([self, log, name] {
        if (self) log->info(std::string(name) + " recorded an impression.");
    });
    ad.clicked.subscribe([self, log, name] {
        if (self) log->info(std::string(name) + " was clicked.");
    });
    ad.opened.subscribe([self, log, name] {
        if (self) log->info(std::string(name) + " full screen content opened.");
    });
    // Every format loads its next ad once the shown one is gone, closed or failed.
    ad.closed.subscribe([self, log, name, format] {
        if (!self) return;
        log->info(std::string(name) + " full screen content closed.");
        self->load(format);
    });
    ad.failedToOpen.subscribe([self, log, name, format](const engine::ads::AdError& error) {
        if (!self) return;
        log->error(std::string(name) + " failed to open full screen content with error : " + error.message);
        self->load(format);
    });
}

void AdsManager::ShowAppOpenAd() {
    // canShowAd is asked as well as the pointer, since a held ad is not necessarily one that can
    // be shown.
    if (appOpenAd && appOpenAd->canShowAd()) {
        world().log().info("Showing app open ad.");
        appOpenAd->show();
        return;
    }
    world().log().error("App open ad is not ready yet.");
    loadIfMissing(AdFormat::AppOpen);
}

void AdsManager::ShowInterAds() {
    // Returns before the load below, so while the switch is off this call neither shows nor
    // requests an interstitial.
    if (!AdsOnOff::adsOnOffBool) return;
    if (interstitial && interstitial->canShowAd()) {
        world().log().info("Showing interstitial ad.");
        interstitial->show();  // the next one loads when this one closes or fails to open
        return;
    }
    world().log().error("Interstitial ad is not ready yet.");
    LoadInterstitialAd();
}

bool AdsManager::interstitialsAllowed() const { return AdsOnOff::adsOnOffBool; }

void AdsManager::ShowRewardedAd() {
    if (!rewardedAd) {
        world().log().info("Rewarded ad is not loaded yet.");
        loadIfMissing(AdFormat::Rewarded);
        return;
    }
    if (!rewardedAd->canShowAd()) return;
    world().log().info("Rewarded ad can show: true, " + rewardedAd->responseInfo());
    engine::Handle<AdsManager> self(*this);
    // The payout hangs on the callback passed to show, not on the closed event, which only logs
    // and reloads. It starts a routine because GiveVideoReward has to wait before paying.
    rewardedAd->show([self] {
        if (self) self->startRoutine("GiveVideoReward", self->GiveVideoReward());
    });
}

engine::Routine AdsManager::GiveVideoReward() {
    co_await engine::Wait{kPayoutDelay};
    auto& store = world().service<engine::Store>();
    // Read after the wait, so the stored choice must be set beforehand and stay in place until the
    // delay has passed. 1 pays a quick delivery, 2 cash and 3 energy; other values pay nothing.
    int reward = store.getInt(keys::Reward);
    PurchaseManager* pm = PurchaseManager::instance.get();
    // Guards the pm calls below. With a reward of 0 and no PurchaseManager the test is false, but
    // no later branch matches either, so pm is not dereferenced.
    if (reward >= 1 && reward <= 3 && !pm) {
        world().log().error("no PurchaseManager to pay the rewarded ad (Reward " + std::to_string(reward) +
                            ")");
    } else if (reward == 1) {
        pm->QuickDelivery();
    } else if (reward == 2) {
        pm->AddRewardCash();
    } else if (reward == 3) {
        pm->AddRewardEnergy();
    }
    // Reset after every outcome, including the missing PurchaseManager, so one choice is not paid
    // again by a later ad.
    store.setInt(keys::Reward, 0);
}

void AdsManager::LoadBanner() {
    if (!useBanners) return;  // a banner that may never be hidden or shown is not made at all
    // An existing view is reused along with its handlers; subscribing again would log each event
    // twice.
    if (!bannerView) CreateBannerView();
    world().log().info("Loading banner ad.");
    bannerView->load();
}

void AdsManager::CreateBannerView() {
    world().log().info("Creating banner view");
    // LoadBanner comes here only without a view. A direct call replaces the current one, which is
    // destroyed first.
    if (bannerView) {
        world().log().info("Destroying banner ad.");
        bannerView->destroy();
        bannerView.reset();
    }
    bannerView = sdk().createBanner(bannerID, engine::ads::BannerSize::Standard, bannerPosition);
    // Subscribed before LoadBanner calls load(), so the result of the first load is not missed.
    subscribeBanner(*bannerView);
}

void AdsManager::subscribeBanner(BannerView& banner) {
    engine::Handle<AdsManager> self(*this);
    engine::Log* log = &world().log();
    engine::ads::BannerView* view = &banner;
    banner.loaded.subscribe([self, log, view] {
        if (self) log->info("Banner view loaded an ad with response : " + view->responseInfo());
    });
    banner.failedToLoad.subscribe([self, log](const engine::ads::AdError& error) {
        if (self) log->error("Banner view failed to load an ad with error : " + error.message);
    });
    banner.paid.subscribe([self, log](const AdValue& value) {
        if (self) log->info(paidLine("Banner view", value));
    });
    banner.impression.subscribe([self, log] {
        if (self) log->info("Banner view recorded an impression.");
    });
    banner.clicked.subscribe([self, log] {
        if (self) log->info("Banner view was clicked.");
    });
    banner.opened.subscribe([self, log] {
        if (self) log->info("Banner view full screen content opened.");
    });
    banner.closed.subscribe([self, log] {
        if (self) log->info("Banner view full screen content closed.");
    });
}

void AdsManager::loadBigBanner() {
    if (!useBanners) return;
    bigBanner = sdk().createBanner(bigBannerID, engine::ads::BannerSize::MediumRectangle, bigBannerPosition);
    bigBanner->load();
    engine::Handle<AdsManager> self(*this);
    engine::Log* log = &world().log();
    // Only paid events are logged for this banner, while the standard one logs its load results,
    // clicks and the rest through subscribeBanner.
    bigBanner->paid.subscribe([self, log](const AdValue& value) {
        if (self) log->info(paidLine("BIG Banner view", value));
    });
    world().log().info("real ads");
}

void AdsManager::showBanner() {
    // Showing depends on the ads switch but hiding does not, so a banner already on screen can
    // still be hidden after the switch goes off.
    if (AdsOnOff::adsOnOffBool && useBanners && bannerView) bannerView->show();
}

void AdsManager::hideBanner() {
    if (useBanners && bannerView) bannerView->hide();
}

void AdsManager::showBigBanner() {
    if (AdsOnOff::adsOnOffBool && useBanners && bigBanner) bigBanner->show();
}

void AdsManager::hideBigBanner() {
    if (useBanners && bigBanner) bigBanner->hide();
}

void AdsManager::OnAppStateChanged(engine::ads::AppState state) {
    world().log().info(std::string("App State changed to : ") + engine::ads::appStateName(state));
    world().log().info("App State Recoded1");
    // Only a return to the foreground leads to an ad; other states are just logged.
    if (state == engine::ads::AppState::Foreground) {
        startRoutine("ShowDelayAds", ShowDelayAds(kReturnDelay));
        world().log().info("App State Recoded2");
    }
}

engine::Routine AdsManager::ShowDelayAds(float seconds) {
    co_await engine::Wait{seconds};
    // Readiness is judged after the wait, so an app open ad that finishes loading during the delay
    // can still be shown.
    ShowAppOpenAd();
}

}  // namespace game
