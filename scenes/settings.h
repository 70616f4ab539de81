#pragma once
// The game's settings file, "settings.json" in the data folder, which a publisher or player edits:
// the ads (on the simulated network or off), their unit ids, banner positions and remote switch,
// how the simulated network behaves, and the menu's two web addresses. A missing file or key keeps
// the default (docs/settings.md lists them); a value of the wrong kind is logged and skipped.
#include <string>

#include "engine/ads/simulated_network.h"
#include "engine/core/world.h"

namespace scenes {

struct AdsSettings {
    bool enabled = true;  ///< "ads": "simulated" (true) or "off"
    bool useBanners = true;
    std::string bannerID = "sim-banner";
    int bannerPosition = engine::ads::kPositionTop;
    std::string bigBannerID = "sim-big-banner";
    int bigBannerPosition = engine::ads::kPositionCenter;
    std::string interstitialID = "sim-interstitial";
    std::string RewardedID = "sim-rewarded";
    std::string AppOpenId = "sim-app-open";
    bool UseThisPlugin = false;
    std::string adsOnOffString = "adsOnOff";
    engine::ads::NetworkSettings network;
    std::string remoteConfigFile = "remote_config.json";  ///< in the data folder unless absolute
    float fetchSeconds = 0.5f;
};

struct Settings {
    AdsSettings ads;
    std::string privacyPolicyLink = "https://example.org/petshop/privacy";
    std::string rateusLink = "https://example.org/petshop/rate";
};

inline constexpr const char* kSettingsFile = "settings.json";

/// The settings in the world's data folder.
Settings loadSettings(engine::World& world);
/// Parses settings text; errors name the key and go to the log.
Settings parseSettings(const std::string& text, engine::Log& log);

/// The run's ads on one object "AdsManager" (the ad component and its on/off switch), set up from the
/// settings, with the simulated network configured. Nothing when ads are off. Every scene that can
/// start a run builds it; the first copy stays for the whole run.
void buildAds(engine::World& world, const Settings& settings);

}  // namespace scenes
