/*
 * Runs the win screen's prize pointer and pays the bonus it lands on. While active, each update
 * moves the pointer, then reads the factor under it and shows the matching amount. Claiming stops
 * that loop, so the last factor read is the one paid, and a flag blocks a second payment.
 * Declining reloads the scene without paying.
 */
#include "game/battle/spin_prize.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/world.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/mini_boss_gm.h"
#include "game/core/saved_keys.h"

namespace game {

int coinsAfterBonus(int coins, int levelCoins, int factor) {
    // One share is already in the balance, so factor - 1 shares are added: 100 coins with 50 from
    // the level at factor 3 give 100 + 50 * 2 = 200.
    long long paid = static_cast<long long>(coins) + static_cast<long long>(levelCoins) * (factor - 1);
    return static_cast<int>(std::clamp<long long>(paid, 0, INT32_MAX));
}

void MiniBoss_SpinPrize::start() {
    direction = 1;
    startRoutine("noThanks", offerNoThanks());
}

engine::Routine MiniBoss_SpinPrize::offerNoThanks() {
    co_await engine::Wait{kNoThanksDelay};
    if (no_thanks_btn) no_thanks_btn->setActive(true);
}

void MiniBoss_SpinPrize::update() {
    if (!active) return;
    spin_Warrow_spin();
    multi_spin_Wspin();
}

void sweepArrow(engine::Object& arrow, int& direction, float speed, float min, float max, float dt) {
    engine::Vec3 p = arrow.localPosition();
    float x = p.x + static_cast<float>(direction) * speed * dt;
    // The direction is set by the limit reached rather than flipped, so a pointer that stays at a
    // limit for several frames cannot jitter. The clamp below removes any overshoot from a long
    // frame.
    if (x >= max) {
        direction = -1;
    } else if (x <= min) {
        direction = 1;
    }
    arrow.setLocalPosition({std::clamp(x, min, max), p.y, p.z});
}

void NeedleSweep::update() { sweepArrow(object(), direction, speed, min, max, world().time().deltaTime); }

void MiniBoss_SpinPrize::spin_Warrow_spin() {
    if (arrow)
        sweepArrow(*arrow, direction, speed_arrow, min_dist_arrow, max_dist_arrow, world().time().deltaTime);
}

int MiniBoss_SpinPrize::factorAt(float x) {
    // Bands include their left edge and exclude their right: -52 gives 5, not 3. The default sweep
    // of -240 to 240 stays inside them.
    if (x >= -250 && x < -160) return 2;
    if (x >= -160 && x < -52) return 3;
    if (x >= -52 && x < 57) return 5;
    if (x >= 57 && x < 165) return 4;
    if (x >= 165 && x < 250) return 2;
    return 0;
}

void MiniBoss_SpinPrize::multi_spin_Wspin() {
    if (auto* ui = Gunfire_UI::instance.get()) total_earning = ui->total_coin_in_level;
    if (!arrow) return;
    int factor = factorAt(arrow->localPosition().x);
    // Outside the bands the previous factor and text stay, so a claim does not pay with 0.
    if (factor == 0) return;
    multi = factor;
    long long shown = static_cast<long long>(total_earning) * factor;
    if (coin_text) coin_text->text = std::to_string(shown) + "M";
}

void MiniBoss_SpinPrize::spin_Wbutton_Claim() {
    if (claimed) return;
    claimed = true;
    active = false;
    if (auto* ui = Gunfire_UI::instance.get()) {
        ui->isDoubleCoins = true;
        ui->isWarrior = ui->isMonster = false;
        total_earning = ui->total_coin_in_level;
    }
    battleSound(world(), "coin");
    setBattleInt(world(), keys::coin, coinsAfterBonus(battleInt(world(), keys::coin), total_earning, multi));
    if (auto* ui = Gunfire_UI::instance.get()) ui->MoneyUpdate();
    if (claim_btn) claim_btn->setActive(false);
}

void MiniBoss_SpinPrize::spin_Wbutton_NoThanks() {
    active = false;
    reloadScene(world());
}

}  // namespace game
