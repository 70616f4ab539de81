#pragma once
// The game-wide switch that lets interstitials and banners show: on at once without the remote
// configuration, otherwise whatever the fetched configuration says under adsOnOffString (off until then).
#include <string>

#include "engine/core/component.h"

namespace game {

class AdsOnOff : public engine::Component {
public:
    inline static engine::Handle<AdsOnOff> instance;
    inline static bool adsOnOffBool = false;
    std::string adsOnOffString = "adsOnOff";
    bool UseThisPlugin = false;

    ENGINE_INSPECT(AdsOnOff, adsOnOffString, UseThisPlugin, adsOnOffBool)
    ENGINE_METHODS(AdsOnOff, SetAds)

    void SetAds(bool fetchedOk);

protected:
    void awake() override;
    void onDestroy() override;

private:
    int subscription_ = 0;
};

}  // namespace game
