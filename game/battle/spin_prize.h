#pragma once
// The prize wheel of the win screen: a pointer sweeps back and forth over bands of coin factors; the
// claim pays the level's coins times the factor under the pointer.
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class MiniBoss_SpinPrize : public engine::Component {
public:
    inline static engine::Handle<MiniBoss_SpinPrize> instance;
    engine::Handle<engine::Object> arrow;  ///< the pointer, moved along its local x
    engine::Handle<engine::Object> no_thanks_btn;
    engine::Handle<engine::Object> claim_btn;
    float speed_arrow = 400, min_dist_arrow = -240, max_dist_arrow = 240;
    engine::Handle<engine::Text> coin_text;
    int direction = 1;  ///< +1 right, -1 left
    bool active = true;
    int total_earning = 0;
    int multi = 1;
    bool claimed = false;
    ENGINE_INSPECT(MiniBoss_SpinPrize, arrow, no_thanks_btn, claim_btn, speed_arrow, min_dist_arrow,
                   max_dist_arrow, coin_text, direction, active, total_earning, multi, claimed)
    ENGINE_METHODS(MiniBoss_SpinPrize, spin_Warrow_spin, multi_spin_Wspin, spin_Wbutton_Claim,
                   spin_Wbutton_NoThanks)

    static constexpr float kNoThanksDelay = 1.5f;

    void spin_Warrow_spin();
    void multi_spin_Wspin();
    /// The factor of the band that holds `x`, or 0 outside every band.
    static int factorAt(float x);
    /// Pays the level's coins times the factor once: the pointer stops where it is.
    void spin_Wbutton_Claim();
    void spin_Wbutton_NoThanks();

protected:
    void awake() override { instance = engine::Handle<MiniBoss_SpinPrize>(*this); }
    void start() override;
    void update() override;

private:
    engine::Routine offerNoThanks();
};

/// Moves `arrow` along its local x by `speed` units a second, turning back at the limits.
void sweepArrow(engine::Object& arrow, int& direction, float speed, float min, float max, float dt);

/// The moving needle of a coin bonus: sweeps its object back and forth along its local x.
class NeedleSweep : public engine::Component {
public:
    float speed = 400, min = -240, max = 240;
    int direction = 1;
    ENGINE_INSPECT(NeedleSweep, speed, min, max, direction)

protected:
    void update() override;
};

/// Coins after paying `levelCoins` times `factor` where `levelCoins` were already counted once:
/// computed in 64 bits and kept within what the store holds.
int coinsAfterBonus(int coins, int levelCoins, int factor);

}  // namespace game
