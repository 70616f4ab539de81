/*
 * Gives fixed texts for the ad formats and app states; a format outside the enum yields "?", and
 * any state but Foreground reads "Background".
 */
#include "engine/ads/ads_sdk.h"

namespace engine::ads {

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "app open";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace engine::ads
