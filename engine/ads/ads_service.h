#pragma once
// The ads SDK and the remote configuration as a world service: world.service<engine::ads::Ads>().
// On the desktop both are simulated (SimulatedNetwork, FileRemoteConfig); they run on real time, so
// a paused game still loads and counts down ads, and report the app's focus moves as app states.
#include "engine/ads/remote_config.h"
#include "engine/ads/simulated_network.h"
#include "engine/core/service.h"

namespace engine {
class World;
}

namespace engine::ads {

class Ads : public Service {
public:
    /// The remote configuration file, in the data folder unless the path is absolute.
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    explicit Ads(World& world);

    AdsSdk& sdk() { return network_; }
    RemoteConfig& remoteConfig() { return remoteConfig_; }
    /// The simulation behind sdk() and remoteConfig(), for settings, the overlay's buttons and tests.
    SimulatedNetwork& network() { return network_; }
    FileRemoteConfig& remoteConfigFile() { return remoteConfig_; }

    void endFrame(float unscaledDt) override;
    void focusChanged(bool hasFocus) override;

private:
    SimulatedNetwork network_;
    FileRemoteConfig remoteConfig_;
};

}  // namespace engine::ads
