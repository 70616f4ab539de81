#pragma once
// The desktop's ad network: no traffic leaves the machine. Loads take a while (latency) and find an
// ad or not (fill rate); an offline network fails every load. A shown ad goes on screen as an overlay
// (AdOverlay) that the player closes; a rewarded ad pays after a countdown. Events arrive on the main
// loop at the end of a frame, after the call that caused them has returned.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ads_sdk.h"
#include "engine/core/random.h"

namespace engine {
class World;
}

namespace engine::ads {

/// How the simulated network behaves; the defaults are those of docs/ads.md.
struct NetworkSettings {
    float fillRate = 1;           ///< share of loads that find an ad, 0..1
    float latency = 1;            ///< mean seconds (real time) a load takes
    float latencyJitter = 0.25f;  ///< a load takes latency +- up to this
    bool online = true;           ///< offline, every load fails with a network error
    float rewardedSeconds = 5;    ///< a rewarded ad's countdown to its reward and close button
    float closeDelaySeconds = 1;  ///< other full-screen ads can be closed after this
    float expirySeconds = 14400;  ///< a loaded ad that waited this long cannot be shown
};

class SimulatedNetwork final : public AdsSdk {
public:
    SimulatedNetwork(World& world, uint64_t seed);
    ~SimulatedNetwork() override;

    NetworkSettings settings;

    void initialize(std::function<void()> done) override;
    void load(AdFormat format, const std::string& unitId, LoadCallback done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             int position) override;

    /// Advances loads, countdowns and queued events by real seconds.
    void tick(float unscaledDt);
    void appState(AppState state) { appStateChanged.emit(state); }

    // What the player does with the overlay (its buttons call these; tests may too).
    /// Closes the full-screen ad on screen once its close button is up.
    bool closeShown();
    /// A tap on the ad on screen.
    void clickShown();
    void clickBanner(BannerView& banner);

    /// The full-screen ad on screen, or null.
    FullScreenAd* shown() const { return shown_.get(); }
    /// Seconds left of the shown ad's countdown (0 once it can be closed).
    float countdown() const { return countdown_; }
    int pendingLoads() const { return static_cast<int>(loads_.size()); }
    AdOverlay& overlay() { return overlay_; }

    // Used by the simulated ads themselves.
    void post(std::function<void()> event) { events_.push_back(std::move(event)); }
    bool present(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> earned);
    double now() const { return now_; }
    AdValue drawValue();
    void bannerChanged();
    void startBannerLoad(const std::shared_ptr<BannerView>& banner);

private:
    struct Load {
        float remaining = 0;
        std::function<void(const AdError*)> finish;
    };
    float drawLatency();
    void finishLoads(float unscaledDt);
    void finishCountdown(float unscaledDt);

    World& world_;
    Random random_;
    AdOverlay overlay_;
    std::vector<Load> loads_;
    std::deque<std::function<void()>> events_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<FullScreenAd> shown_;
    std::function<void()> earned_;
    float countdown_ = 0;
    bool rewardPending_ = false;
    double now_ = 0;
    int responses_ = 0;
    int bannerIds_ = 0;
};

}  // namespace engine::ads
