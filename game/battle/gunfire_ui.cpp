/*
 * Runs the battle screens and the camera shake. Button handlers give sound or vibration feedback,
 * then switch panels, change stored values or load a scene. Coin changes go through the stored
 * balance and then MoneyUpdate, which redraws the counter and decides which buy buttons are
 * visible. Shake passes stress to the receiver, whose update turns it into noise-driven offsets
 * that it takes back out before applying new ones.
 */
#include "game/battle/gunfire_ui.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/battle/cards.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/squad.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

// Panels are optional: an unset handle is skipped, so callers need no test of their own.
void setActive(const engine::Handle<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}

// Ken Perlin's reference permutation, repeated.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any lattice coordinate, negative ones included, into 0 to 255, so the table is
// never read out of bounds and the noise repeats every 256 cells.
int perm(int i) { return kPermutation[i & 255]; }
// Eases t so that the slope is zero at 0 and 1, which hides the seams between cells. The middle
// stays put: 0.5 gives 0.125 * 4 = 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The two low bits of the hash pick one of four diagonal gradients; the result is its dot product
// with the offset (x, y).
float grad(int hash, float x, float y) {
    switch (hash & 3) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        default:
            return -x - y;
    }
}

}  // namespace

// Blends the gradients of the four corners of the cell around the point, first along x, then along
// y. At a whole-number point both offsets and weights are 0, so n is 0 and the result is exactly
// 0.5.
float perlinNoise(float x, float y) {
    // floor rather than a plain cast, because a cast rounds towards zero: -0.25 must fall in cell
    // -1 with fraction 0.75.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float xf = x - std::floor(x), yf = y - std::floor(y);
    float u = fade(xf), v = fade(yf);
    int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    float n = lerp(lerp(grad(aa, xf, yf), grad(ba, xf - 1, yf), u),
                   lerp(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u), v);
    // Maps -1 ... 1 to 0 ... 1; the clamp catches rounding just outside.
    return std::clamp((n + 1) * 0.5f, 0.f, 1.f);
}

// Repeated hits add up but stop at full trauma: 0.8 plus 0.5 gives 1.
void StressReceiver::InduceStress(float Stress) { _trauma = std::clamp(_trauma + Stress, 0.f, 1.f); }

void StressReceiver::update() {
    float shake = std::pow(_trauma, TraumaExponent);
    engine::Object& o = object();
    if (shake > 0) {
        // The noise is walked at 25 cells per second of game time, which sets how fast the shake
        // jitters.
        float t = static_cast<float>(world().time().time) * 25;
        // Each axis reads its own noise column, chosen by seed. 2 * noise - 1 recentres the value
        // on zero so the shake has no lasting drift to one side.
        auto offset = [&](engine::Vec3 maximum, int seed) {
            return engine::Vec3{maximum.x * (2 * perlinNoise(static_cast<float>(seed), t) - 1) * shake,
                                maximum.y * (2 * perlinNoise(static_cast<float>(seed + 1), t) - 1) * shake,
                                maximum.z * (2 * perlinNoise(static_cast<float>(seed + 2), t) - 1) * shake};
        };
        engine::Vec3 position = offset(MaximumTranslationShake, 0);
        // Seeds 3 to 5 keep the rotation independent of the translation, which uses 0 to 2.
        engine::Vec3 rotation = offset(MaximumAngularShake, 3);
        o.setLocalPosition(o.localPosition() + position - _lastPosition);
        // The last shake was multiplied on the right, so its inverse must also come from the
        // right, before the new one is applied.
        o.setLocalRotation(o.localRotation() * engine::Quat::euler(_lastRotation).inverse() *
                           engine::Quat::euler(rotation));
        _lastPosition = position;
        _lastRotation = rotation;
        // Trauma drains by 1 per second, so a full shake lasts about a second.
        _trauma = std::max(0.f, _trauma - world().time().deltaTime);
    } else if (_lastPosition != engine::Vec3{} || _lastRotation != engine::Vec3{}) {
        // Trauma has run out: remove the remaining offset once, then clear it so later frames skip
        // this branch.
        o.setLocalPosition(o.localPosition() - _lastPosition);
        o.setLocalRotation(o.localRotation() * engine::Quat::euler(_lastRotation).inverse());
        _lastPosition = {};
        _lastRotation = {};
    }
}

void Gunfire_UI::start() {
    spin_Wmanage_coins_start();
    // At most one of these flags is set by the ad buttons below; a new scene starts with none.
    isDoubleCoins = isWarrior = isMonster = false;
    world().log().info("Actual monster" + std::to_string(battleInt(world(), keys::coin_monster)));
}

// Buying is open only before the fight starts, and a scene without a controller counts as open.
// Having exactly the price is enough for a button to show.
void Gunfire_UI::refreshBuyButtons() {
    int coins = battleInt(world(), keys::coin);
    int monsterPrice = battleInt(world(), keys::coin_monster),
        warriorPrice = battleInt(world(), keys::coin_warrior);
    auto* controller = MiniBoss_Scontroller::Instance.get();
    bool open = !controller || !controller->fight_started;
    setActive(btn_monster_, open && coins >= monsterPrice);
    setActive(btn_warrior_, open && coins >= warriorPrice);
    if (txt_coin_monster) txt_coin_monster->text = std::to_string(monsterPrice);
    if (txt_coin_warrior) txt_coin_warrior->text = std::to_string(warriorPrice);
}

void Gunfire_UI::spin_Wmanage_coins_start() {
    MoneyUpdate();
    refreshBuyButtons();
}

void Gunfire_UI::MoneyUpdate() {
    if (txt_mmoney) txt_mmoney->text = coinText(battleInt(world(), keys::coin));
    refreshBuyButtons();
}

// Parameters are held by value because the routine outlives its caller. The panel handle is tested
// only after the wait, and the in-game screen stays visible until then.
engine::Routine Gunfire_UI::showAfter(float seconds, engine::Handle<engine::Object> panel) {
    co_await engine::Wait{seconds};
    setActive(panel, true);
    setActive(ingame, false);
}

// Confetti and sound start at once; the panel follows kWinDelay seconds later, leaving time to see
// the end of the fight.
void Gunfire_UI::spin_Wshow_win() {
    if (confetti) confetti->play();
    battleSound(world(), "win");
    startRoutine("result", showAfter(kWinDelay, winpanel));
}

void Gunfire_UI::spin_Wshow_lose() {
    battleSound(world(), "lose");
    startRoutine("result", showAfter(kLoseDelay, lose_panel));
}

void Gunfire_UI::spin_Wbtn_retry() {
    battleSound(world(), "button");
    reloadScene(world());
}

void Gunfire_UI::spin_Wbtn_next() {
    // The new level number must be stored before the reload, which discards this scene.
    setBattleInt(world(), keys::level_general, battleInt(world(), keys::level_general) + 1);
    reloadScene(world());
}

// Counts only this level's earnings; the balance is untouched. BonusScript later reads this total
// as the base of its multiplier.
void Gunfire_UI::spin_Wcalcul_total_coin_in_level(int nbr) { total_coin_in_level += nbr; }

void Gunfire_UI::spin_Wincrease_money(int nbr) {
    // Adding in 64 bits avoids int overflow. A negative amount is accepted, and the balance stops
    // at 0: 50 coins and -80 leave 0. At the top it stops at INT32_MAX.
    long long coins = static_cast<long long>(battleInt(world(), keys::coin)) + nbr;
    setBattleInt(world(), keys::coin, static_cast<int>(std::clamp<long long>(coins, 0, INT32_MAX)));
    MoneyUpdate();
}

void Gunfire_UI::Shake(float stress) {
    if (receiver) receiver->InduceStress(stress);
}

void Gunfire_UI::spin_W_vibrate() { battleVibrate(world()); }

void Gunfire_UI::spin_Wshow_panel_new_character_monster() {
    spin_W_vibrate();
    battleSound(world(), "upgrade");
    setActive(new_character_monster_panel, true);
    // The picture list is looked up inside the panel, so its choice follows the stored monster
    // count at this moment: a count of 5 shows entry 3.
    if (new_character_monster_panel) {
        if (auto* pictures = new_character_monster_panel->getInChildren<MBG_Swheel>(true))
            pictures->spin_Wshow_unlock_monster();
    }
}

void Gunfire_UI::spin_Wshow_panel_new_character_warrior() {
    spin_W_vibrate();
    battleSound(world(), "upgrade");
}

// The monster and warrior tabs exclude each other: each handler switches both lists and both
// underlines, so it works from either state.
void Gunfire_UI::spin_Wbtn_show_monsters() {
    spin_W_vibrate();
    setActive(scroll_monster, true);
    setActive(scroll_warrior, false);
    if (line_monster) line_monster->setEnabled(true);
    if (line_warrior) line_warrior->setEnabled(false);
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_show_warriors() {
    spin_W_vibrate();
    setActive(scroll_monster, false);
    setActive(scroll_warrior, true);
    if (line_monster) line_monster->setEnabled(false);
    if (line_warrior) line_warrior->setEnabled(true);
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_open_card_panel() {
    spin_W_vibrate();
    setActive(card_panel, true);
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_close_card_panel() {
    spin_W_vibrate();
    setActive(card_panel, false);
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_open_gift_panel() {
    spin_W_vibrate();
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_close_gift_panel() {
    spin_W_vibrate();
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_open_setting() {
    spin_W_vibrate();
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_close_new_character_monster_panel() {
    spin_W_vibrate();
    setActive(new_character_monster_panel, false);
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_close_new_character_warrior_panel() {
    spin_W_vibrate();
    battleSound(world(), "button");
}

void Gunfire_UI::spin_Wbtn_add_warrior() {
    spin_W_vibrate();
    battleSound(world(), "deploy");
}

void Gunfire_UI::addnewwheelads_button() {
    spin_W_vibrate();
    battleSound(world(), "deploy");
    world().log().info("Add monster buttton clicked");
    world().log().info("Button clicked");
}

void Gunfire_UI::spin_Wbtn_add_monster_ads() {
    spin_W_vibrate();
    battleSound(world(), "deploy");
    // Setting one flag clears the other two, so a later reader finds a single pending choice.
    isMonster = true;
    isWarrior = isDoubleCoins = false;
}

void Gunfire_UI::spin_Wbtn_add_warrior_ads() {
    spin_W_vibrate();
    battleSound(world(), "deploy");
    isWarrior = true;
    isMonster = isDoubleCoins = false;
}

void Gunfire_UI::spin_Wbtn_fight() { spin_W_vibrate(); }

void Gunfire_UI::spin_Wbtn_home() {
    battleSound(world(), "button");
    world().loadSceneAsync(kBattleStartScene);
}

}  // namespace game
