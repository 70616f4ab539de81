#pragma once
// The coins a hit earned, floating up over the unit that was hit for a second.
#include <string>

#include "engine/core/component.h"

namespace game {

class CoinPopup : public engine::Component {
public:
    std::string text;
    float lifetime = 1;  ///< seconds shown
    float rise = 1.2f;   ///< metres per second upwards
    ENGINE_INSPECT(CoinPopup, text, lifetime, rise)
    ENGINE_METHODS(CoinPopup, show)

    void show(std::string coins) { text = std::move(coins); }

protected:
    void update() override;

private:
    float age_ = 0;
};

}  // namespace game
