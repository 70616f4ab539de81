#pragma once
// The game's one ad component for the whole run: starts the ads SDK, keeps one ad of each format
// loaded (app-open, interstitial, rewarded, the standard banner and the 300 x 250 banner), shows them
// when the game asks, loads the next one after each use, and pays out rewarded ads through the
// delivery side ("Reward": 1 skips the countdown, 2 pays cash, 3 pays energy).
#include <memory>
#include <string>

#include "engine/ads/ads_sdk.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/ordering/ads_port.h"

namespace game {

class AdsManager : public engine::Component, public AdsPort {
public:
    using FullScreenAd = engine::ads::FullScreenAd;
    using BannerView = engine::ads::BannerView;

    inline static engine::Handle<AdsManager> instance;
    bool useBanners = true;
    std::string bannerID;
    int bannerPosition = engine::ads::kPositionTop;
    std::string bigBannerID;
    int bigBannerPosition = engine::ads::kPositionCenter;
    std::shared_ptr<BannerView> bannerView, bigBanner;
    std::string interstitialID;
    std::shared_ptr<FullScreenAd> interstitial;
    std::string RewardedID;
    std::shared_ptr<FullScreenAd> rewardedAd;
    std::string AppOpenId;
    int screenorientation = 0;
    std::shared_ptr<FullScreenAd> appOpenAd;

    ENGINE_INSPECT(AdsManager, useBanners, bannerID, bannerPosition, bigBannerID, bigBannerPosition,
                   bannerView, bigBanner, interstitialID, interstitial, RewardedID, rewardedAd, AppOpenId,
                   screenorientation, appOpenAd)
    ENGINE_METHODS(AdsManager, ShowAppOpenAd, showBanner, hideBanner, showBigBanner, hideBigBanner,
                   ShowInterAds, ShowRewardedAd, interstitialsAllowed, AdsInitialize, AppOpenInitalize,
                   LoadAppOpenAds, LoadInterstitialAd, LoadRewardedAd, LoadBanner, CreateBannerView,
                   loadBigBanner, OnAppStateChanged)

    void ShowAppOpenAd();
    void showBanner();
    void hideBanner();
    void showBigBanner();
    void hideBigBanner();
    void ShowInterAds() override;
    void ShowRewardedAd() override;
    bool interstitialsAllowed() const override;

    void AdsInitialize();
    void AppOpenInitalize();
    void LoadAppOpenAds();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadBanner();
    void CreateBannerView();
    void loadBigBanner();
    void OnAppStateChanged(engine::ads::AppState state);

    /// Seconds after the return to the foreground before the app-open ad.
    static constexpr float kReturnDelay = 1;
    static constexpr float kPayoutDelay = 0.2f;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    /// Which held ad and log texts a full-screen format uses.
    struct Format;
    static const Format& formatOf(engine::ads::AdFormat format);
    std::shared_ptr<FullScreenAd>& held(engine::ads::AdFormat format);
    void load(engine::ads::AdFormat format);
    void loaded(engine::ads::AdFormat format, std::shared_ptr<FullScreenAd> ad);
    void subscribe(engine::ads::AdFormat format, FullScreenAd& ad);
    void subscribeBanner(BannerView& banner);
    /// Starts a load of a format that has no ad and none on the way (a show request found none).
    void loadIfMissing(engine::ads::AdFormat format);
    engine::ads::AdsSdk& sdk();
    engine::Routine GiveVideoReward();
    engine::Routine ShowDelayAds(float seconds);

    int appStateSubscription_ = 0;
    int loading_[3] = {0, 0, 0};  // loads on the way, by format
};

}  // namespace game
