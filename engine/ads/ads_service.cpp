#include "engine/ads/ads_service.h"

#include "engine/core/world.h"

namespace engine::ads {

// The network draws from its own generator so that ads do not shift the game's random sequence.
Ads::Ads(World& world)
    : network_(world, world.config().seed ^ 0xad5ad5ad5ull),
      remoteConfig_(world.log(), world.config().dataDir / kRemoteConfigFile) {}

void Ads::endFrame(float unscaledDt) {
    remoteConfig_.tick(unscaledDt);
    network_.tick(unscaledDt);
}

void Ads::focusChanged(bool hasFocus) {
    network_.appState(hasFocus ? AppState::Foreground : AppState::Background);
}

}  // namespace engine::ads
