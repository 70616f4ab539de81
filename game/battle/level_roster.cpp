/*
 * Hands a level's unit lists to the enemy side and pays the bonus at the end of a level. For the
 * bonus, touching a zone sets the factor, the button freezes it, and the payout happens once per
 * enabling. The coin base comes from Gunfire_UI's level total.
 */
#include "game/battle/level_roster.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/sides.h"
#include "game/battle/spin_prize.h"
#include "game/battle/units.h"
#include "game/core/saved_keys.h"

namespace game {

void Gunfirelevel_manager::awake() {
    if (auto* e = world().findComponent<Gunfire_Senemies>(true))
        enemies_script = engine::Handle<Gunfire_Senemies>(*e);
}

void Gunfirelevel_manager::spin_Wadd_to_lists_enemies() {
    if (!enemies_script) {
        world().log().error("level '" + object().name() + "' finds no enemy side");
        return;
    }
    // An empty list leaves the enemy side's own list in place.
    if (!list_monster.empty()) enemies_script->list_active_monsters = list_monster;
    if (!list_warrior.empty()) enemies_script->list_active_warriors = list_warrior;
}

int BonusScript::levelCoins() const {
    auto* ui = Gunfire_UI::instance.get();
    return ui ? ui->total_coin_in_level : 0;
}

void BonusScript::show() {
    if (updatereward) updatereward->text = coinText(reward);
}

namespace {

void enableTrigger(engine::Object& o, bool on) {
    if (auto* trigger = o.get<engine::Collider2D>()) trigger->setEnabled(on);
}

}  // namespace

void BonusScript::onEnable() {
    // Undoes the trigger switch-off from ButtonClick. Factor 1 makes the first reward shown the
    // plain level total.
    enableTrigger(object(), true);
    paid = false;
    factor = 1;
    reward = levelCoins();
    show();
}

void BonusScript::onTriggerEnter2D(engine::Object& other) {
    world().log().info(other.name());
    int value = 0;
    const std::string& name = other.name();
    // The zone's whole name must be a number of at least 1: "3" is taken, "3x" and "0" are refused
    // and keep the old factor.
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (err != std::errc{} || end != name.data() + name.size() || value < 1) {
        world().log().warning("bonus zone '" + name + "' is not a factor");
        return;
    }
    factor = value;
    // Widened before multiplying to avoid int overflow; 40 coins at factor 3 show 120.
    reward = static_cast<long long>(levelCoins()) * factor;
    show();
}

void BonusScript::ButtonClick() {
    if (paid) return;
    // Stop the needle and the trigger before paying, so no further zone can change the factor.
    if (engine::Object* needle = object().parent()) {
        if (auto* sweep = needle->get<NeedleSweep>()) sweep->setEnabled(false);
    }
    enableTrigger(object(), false);
    RewardMultiplyer();
}

void BonusScript::RewardMultiplyer() {
    if (paid) return;
    // Set before anything else, so a second call cannot pay again.
    paid = true;
    battleSound(world(), "coin");
    setBattleInt(world(), keys::coin, coinsAfterBonus(battleInt(world(), keys::coin), levelCoins(), factor));
    if (auto* ui = Gunfire_UI::instance.get()) ui->MoneyUpdate();
    Fast.invoke();
    startRoutine("later", later());
}

engine::Routine BonusScript::later() {
    // UpdateSetter listeners run a second after those of Fast.
    co_await engine::Wait{1};
    UpdateSetter.invoke();
}

}  // namespace game
