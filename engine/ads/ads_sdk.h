#pragma once
// What the game calls on a mobile ads SDK: start it, load full-screen ads (app-open, interstitial,
// rewarded) by ad unit id, ask whether a loaded ad can be shown, show and release it, make banners
// at screen positions, and hear every ad's events and the app's foreground and background moves.
// Callbacks and events arrive on the main loop, between frames, never inside the call that caused them.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/signal.h"

namespace engine::ads {

enum class AdFormat { AppOpen, Interstitial, Rewarded };
const char* formatName(AdFormat format);

/// What an impression earned: micro-units of a currency.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AdError {
    std::string message;
};

enum class AppState { Foreground, Background };
/// "Foreground" or "Background".
const char* appStateName(AppState state);

/// The SDK's standard banner (320 x 50) and the medium rectangle (300 x 250), in density pixels.
enum class BannerSize { Standard, MediumRectangle };

/// Screen position codes of banners.
enum BannerPosition : int {
    kPositionTop = 0,
    kPositionBottom = 1,
    kPositionTopLeft = 2,
    kPositionTopRight = 3,
    kPositionBottomLeft = 4,
    kPositionBottomRight = 5,
    kPositionCenter = 6,
};

/// One loaded app-open, interstitial or rewarded ad. Single use: once shown it cannot be shown again.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    /// Loaded, not shown yet, not expired, not released, and no other full-screen ad on screen.
    virtual bool canShowAd() const = 0;
    /// Puts the ad on screen; a rewarded ad calls `earned` once the viewer has earned the reward.
    /// An ad that cannot be shown reports failedToOpen instead.
    virtual void show(std::function<void()> earned = {}) = 0;
    /// Releases the ad: it reports nothing more.
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    Signal<AdValue> paid;
    Signal<> impression;
    Signal<> clicked;
    Signal<> opened;
    Signal<> closed;
    Signal<AdError> failedToOpen;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    Signal<> loaded;
    Signal<AdError> failedToLoad;
    Signal<AdValue> paid;
    Signal<> impression;
    Signal<> clicked;
    Signal<> opened;
    Signal<> closed;
};

/// The ad, or the error that kept the load from finding one (exactly one of them is set).
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual void load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     int position) = 0;

    /// The app moved to the foreground or the background.
    Signal<AppState> appStateChanged;
};

}  // namespace engine::ads

#include "engine/core/inspect.h"

namespace engine::ads {

// Inspected as the response text of the held ad, or null when none is held.
inline void inspectValue(Inspector& in, const std::shared_ptr<FullScreenAd>& ad) {
    if (ad) {
        in.value(std::string_view(ad->responseInfo()));
    } else {
        in.reference(nullptr);
    }
}
inline void inspectValue(Inspector& in, const std::shared_ptr<BannerView>& banner) {
    if (banner) {
        in.value(std::string_view(banner->responseInfo()));
    } else {
        in.reference(nullptr);
    }
}

}  // namespace engine::ads
