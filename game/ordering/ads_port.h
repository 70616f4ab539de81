#pragma once
// What the delivery side asks of the ads: a rewarded ad (its payout comes back through
// PurchaseManager's QuickDelivery, AddRewardCash or AddRewardEnergy) and an interstitial. The ads
// component implements this interface next to engine::Component; until it is in the scene the calls
// only log, so the shop plays the same without ads.
#include "engine/core/world.h"

namespace game {

class AdsPort {
public:
    virtual ~AdsPort() = default;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowInterAds() = 0;
    /// Whether an interstitial may show at all now (the ads' on/off switch), so the pacing need not
    /// announce one that cannot come.
    virtual bool interstitialsAllowed() const { return true; }
};

/// The first active component of the loaded scenes that implements AdsPort, or null.
AdsPort* findAds(engine::World& world);

/// Asks the scene's ads for a rewarded ad; logs that none was shown when there are no ads.
void showRewardedAd(engine::World& world);
/// Asks the scene's ads for an interstitial; logs that none was shown when there are no ads.
void showInterAds(engine::World& world);

}  // namespace game
