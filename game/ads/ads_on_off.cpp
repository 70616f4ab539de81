#include "game/ads/ads_on_off.h"

#include "engine/ads/ads_service.h"
#include "engine/core/world.h"

namespace game {

void AdsOnOff::awake() {
    // Only the first switch of a run decides; a copy in a later scene would undo a fetched value.
    if (instance && instance.get() != this) return;
    instance = engine::Handle<AdsOnOff>(*this);
    if (!UseThisPlugin) {
        adsOnOffBool = true;
        return;
    }
    adsOnOffBool = false;  // blocked until the configuration says otherwise
    auto& config = world().service<engine::ads::Ads>().remoteConfig();
    engine::Handle<AdsOnOff> self(*this);
    subscription_ = config.fetchCompleted.subscribe([self](const engine::ads::FetchResponse& response) {
        if (self) self->SetAds(response.ok);
    });
    config.fetch();
}

void AdsOnOff::SetAds(bool /*fetchedOk*/) {
    adsOnOffBool = world().service<engine::ads::Ads>().remoteConfig().getBool(adsOnOffString, false);
}

void AdsOnOff::onDestroy() {
    if (subscription_ == 0) return;
    if (auto* ads = world().findService<engine::ads::Ads>())
        ads->remoteConfig().fetchCompleted.unsubscribe(subscription_);
}

}  // namespace game
