/*
 * Turns JSON settings text into a Settings value and sets up the run's ads from it. loadSettings
 * finds and reads the file and hands the text to parseSettings, which starts from the struct
 * defaults and lets read overwrite one field at a time, so a bad value costs only its own field.
 * buildAds then configures the ads service and copies the ids, positions and switches to the
 * components on the ads object.
 */
#include "scenes/settings.h"

#include <nlohmann/json.hpp>

#include "engine/ads/ads_service.h"
#include "engine/platform/files.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_on_off.h"

namespace scenes {

namespace {

using Json = nlohmann::json;

// Reads one value of the expected kind into `out`; anything else keeps the default and says so.
template <class T>
void read(const Json& object, const char* key, T& out, engine::Log& log) {
    auto it = object.find(key);
    // A missing key is normal and stays silent. A key set to null is present but fits none of the
    // kinds below, so it is logged.
    if (it == object.end()) return;
    bool fits = false;
    // bool has to be tested before the integers: std::is_integral_v<bool> is true, so a bool field
    // would otherwise accept 1 and refuse true.
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        fits = it->is_string();
    } else if constexpr (std::is_integral_v<T>) {
        // Strict for whole numbers: the parser stores 2.0 as a float, so an int field refuses it.
        fits = it->is_number_integer();
    } else {
        // Floating fields take both kinds of number: 3 and 3.5 both fit.
        fits = it->is_number();
    }
    if (!fits) {
        log.error(std::string("settings: '") + key + "' has the wrong kind of value; keeping the default");
        return;
    }
    out = it->get<T>();
}

// The result refers into `root`, so `root` must outlive it.
const Json& section(const Json& root, const char* key, engine::Log& log) {
    // Static because a reference to it is returned. Reading from an empty object finds no key, so
    // the callers need no special case for a missing group.
    static const Json empty = Json::object();
    auto it = root.find(key);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        log.error(std::string("settings: '") + key + "' is not an object; keeping its defaults");
        return empty;
    }
    return *it;
}

}  // namespace

Settings parseSettings(const std::string& text, engine::Log& log) {
    Settings s;
    // The last argument turns exceptions off: broken text gives a discarded value. The check below
    // also refuses valid JSON that is no object, such as [1].
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.error(std::string("settings: ") + kSettingsFile + " is not a JSON object; using the defaults");
        return s;
    }
    // Starts as the default, so a missing or non-string "ads" leaves ads enabled.
    std::string mode = "simulated";
    read(root, "ads", mode, log);
    if (mode == "off") {
        s.ads.enabled = false;
    } else if (mode != "simulated") {
        log.error("settings: 'ads' is \"" + mode +
                  "\"; expected \"simulated\" or \"off\"; using \"simulated\"");
    }
    AdsSettings& a = s.ads;
    read(root, "useBanners", a.useBanners, log);
    read(root, "bannerPosition", a.bannerPosition, log);
    read(root, "bigBannerPosition", a.bigBannerPosition, log);
    read(root, "UseThisPlugin", a.UseThisPlugin, log);
    read(root, "adsOnOffString", a.adsOnOffString, log);
    const Json& units = section(root, "adUnits", log);
    read(units, "banner", a.bannerID, log);
    read(units, "bigBanner", a.bigBannerID, log);
    read(units, "interstitial", a.interstitialID, log);
    read(units, "rewarded", a.RewardedID, log);
    read(units, "appOpen", a.AppOpenId, log);
    const Json& net = section(root, "network", log);
    read(net, "fillRate", a.network.fillRate, log);
    read(net, "latency", a.network.latency, log);
    read(net, "latencyJitter", a.network.latencyJitter, log);
    read(net, "online", a.network.online, log);
    read(net, "rewardedSeconds", a.network.rewardedSeconds, log);
    read(net, "closeDelaySeconds", a.network.closeDelaySeconds, log);
    read(net, "remoteConfigFile", a.remoteConfigFile, log);
    // Read from the "network" group, but stored beside NetworkSettings, not in it.
    read(net, "fetchSeconds", a.fetchSeconds, log);
    const Json& links = section(root, "links", log);
    read(links, "privacyPolicy", s.privacyPolicyLink, log);
    read(links, "rateUs", s.rateusLink, log);
    return s;
}

Settings loadSettings(engine::World& world) {
    std::filesystem::path file = world.config().dataDir / kSettingsFile;
    std::error_code ec;
    // No file means the defaults, without a log entry. The error_code form does not throw on a
    // failed query; it returns false, which counts as no file.
    if (!std::filesystem::exists(file, ec)) return {};
    std::string error;
    std::optional<std::string> text = engine::readWholeFile(file, error);
    if (!text) {
        world.log().error("settings: cannot read " + file.string() + " (" + error + "); using the defaults");
        return {};
    }
    return parseSettings(*text, world.log());
}

void buildAds(engine::World& world, const Settings& settings) {
    const AdsSettings& a = settings.ads;
    if (!a.enabled) return;
    auto& ads = world.service<engine::ads::Ads>();
    // The service is set up before the components are added, so they find it configured.
    ads.network().settings = a.network;
    std::filesystem::path config = a.remoteConfigFile;
    ads.remoteConfigFile().setFile(config.is_absolute() ? config : world.config().dataDir / config);
    ads.remoteConfigFile().fetchSeconds = a.fetchSeconds;

    auto& object = world.create("AdsManager");
    auto& manager = object.add<game::AdsManager>();
    manager.useBanners = a.useBanners;
    manager.bannerID = a.bannerID;
    manager.bannerPosition = a.bannerPosition;
    manager.bigBannerID = a.bigBannerID;
    manager.bigBannerPosition = a.bigBannerPosition;
    manager.interstitialID = a.interstitialID;
    manager.RewardedID = a.RewardedID;
    manager.AppOpenId = a.AppOpenId;
    auto& onOff = object.add<game::AdsOnOff>();
    onOff.UseThisPlugin = a.UseThisPlugin;
    onOff.adsOnOffString = a.adsOnOffString;
}

}  // namespace scenes
