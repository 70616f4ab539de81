/*
 * Looks the ads component up on every call and forwards the request to it, so nothing is kept
 * between calls and a missing component leads only to a log line.
 */
#include "game/ordering/ads_port.h"

namespace game {

AdsPort* findAds(engine::World& world) { return world.findComponent<AdsPort>(); }

void showRewardedAd(engine::World& world) {
    if (AdsPort* ads = findAds(world)) {
        ads->ShowRewardedAd();
    } else {
        world.log().info("no ads in the scene: the rewarded ad is not shown");
    }
}

void showInterAds(engine::World& world) {
    if (AdsPort* ads = findAds(world)) {
        ads->ShowInterAds();
    } else {
        world.log().info("no ads in the scene: the interstitial ad is not shown");
    }
}

}  // namespace game
