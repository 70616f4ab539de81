#pragma once
// What the simulated network puts on screen, as UI widgets on a canvas above every scene's: the
// full-screen ad with its close button (and a rewarded ad's countdown), and banner strips at their
// positions. The window draws it like any UI, and a finger or the automation protocol taps it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ads/ads_sdk.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace engine {
class World;
}

namespace engine::ads {

/// One banner as the overlay draws it.
struct BannerStrip {
    int id = 0;  ///< stable for the banner's life
    std::string unitId;
    BannerSize size = BannerSize::Standard;
    int position = kPositionBottom;
    bool visible = false;
    std::function<void()> click;
};

class AdOverlay {
public:
    static constexpr int kSortOrder = 1000;
    static constexpr const char* kRootName = "AdsOverlay";
    static constexpr const char* kFullScreenName = "FullScreenAd";

    /// A full-screen ad covers the game (the player needs the pointer for its close button).
    static bool fullScreenShown(const World& world);

    explicit AdOverlay(World& world) : world_(world) {}

    /// Covers the screen with the ad and frees the pointer; the close button waits for setCountdown(0).
    void showFullScreen(AdFormat format, const std::string& unitId, std::function<void()> click,
                        std::function<void()> close);
    /// Seconds left before the ad can be closed (a rewarded ad says its reward comes then).
    void setCountdown(float seconds);
    /// Takes the ad away and gives the pointer back as the game had it.
    void hideFullScreen();
    void setBanners(const std::vector<BannerStrip>& strips);

    /// The canvas, made on first use and kept across scene loads.
    Object& root();

private:
    Object& button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& label, Color colour, float fontSize, std::function<void()> click);

    World& world_;
    Handle<Object> root_;
    Handle<Object> fullScreen_;
    Handle<Object> closeButton_;
    Handle<Text> countdownText_;
    std::map<int, Handle<Object>> banners_;
    AdFormat format_ = AdFormat::Interstitial;
    bool pointerWasLocked_ = false;
    bool pointerWasVisible_ = true;
};

}  // namespace engine::ads
