/*
 * Tracks the living units of both battle sides, gives monsters their targets and ends the battle
 * when a side runs out of units. Deaths pass through the removal methods that take a reference,
 * which erase the unit and then run the defeat check. That check uses the controller's run flag so
 * that the end is handled once, then stops the monsters, poses the winner and opens the result
 * panel. The player's side also has quiet list edits for merging and moving units between cells,
 * which skip the check.
 */
#include "game/battle/sides.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/squad.h"
#include "game/battle/units.h"

namespace game {

namespace {

template <class T>
T* pick(engine::World& world, const std::vector<engine::Handle<T>>& list) {
    // An empty list gives null, and so can a drawn handle whose unit is gone; there is no second
    // draw, so callers must test the result.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(world.random().indexBelow(static_cast<int>(list.size())))].get();
}

template <class T>
void eraseFirst(std::vector<engine::Handle<T>>& list, const T* unit) {
    // Erases the first match and leaves the list alone when there is none, so removing the same
    // unit twice has no further effect.
    auto it =
        std::find_if(list.begin(), list.end(), [&](const engine::Handle<T>& h) { return h.get() == unit; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void BattleSide::start() {
    if (!game_controller_script) game_controller_script = MiniBoss_Scontroller::Instance;
}

wheel_Smonster* BattleSide::spin_Wget_active_monster() { return pick(world(), list_active_monsters); }
wheel_Swarrior* BattleSide::spin_Wget_active_warrior() { return pick(world(), list_active_warriors); }

void BattleSide::spin_Wremove_from_active_monsters(wheel_Smonster& mons) {
    // The unit must leave the list before the check, which judges defeat by empty lists; the other
    // way round, the last death would go unnoticed.
    eraseFirst(list_active_monsters, &mons);
    checkDefeated();
}

void BattleSide::spin_Wremove_from_active_warriors(wheel_Swarrior& war) {
    eraseFirst(list_active_warriors, &war);
    checkDefeated();
}

void BattleSide::spin_Wstop_all() {
    for (auto& m : list_active_monsters)
        if (m) m->agent.on = false;
}

void BattleSide::spin_Wwin_animation() {
    for (auto& m : list_active_monsters)
        if (m) m->spin_Wanimate_monster("win");
    for (auto& w : list_active_warriors)
        if (w) w->spin_Wanimate_warrior("win");
}

void BattleSide::fightStart(BattleSide& other) {
    for (auto& h : list_active_monsters) {
        wheel_Smonster* m = h.get();
        if (!m) continue;
        // The draw is made anew for every monster, so several may run at the same foe while
        // another foe has no one coming.
        wheel_Smonster* foe = other.spin_Wget_active_monster();
        // Only the player's monsters go for archers; a monster with nothing to run at stays idle.
        wheel_Swarrior* archer = (!foe && !isEnemySide()) ? other.spin_Wget_active_warrior() : nullptr;
        if (foe) {
            m->spin_Wset_destination(foe->object());
        } else if (archer) {
            m->spin_Wset_destination(archer->object());
        }
    }
    for (auto& w : list_active_warriors)
        if (w) w->spin_Wanimate_warrior("hit");
}

void BattleSide::checkDefeated() {
    MiniBoss_Scontroller* controller = game_controller_script.get();
    if (!controller) controller = MiniBoss_Scontroller::Instance.get();
    // One unit of either kind keeps the side in the battle, so a lone warrior is enough after all
    // monsters have fallen.
    if (!list_active_monsters.empty() || !list_active_warriors.empty()) return;
    // The run flag lets the end happen once. If both sides start empty, the controller checks the
    // players first, so they lose and the enemies' check returns here.
    if (!controller || !controller->game_run) return;
    // With the flags set first, the controller's update stops handling input and its purchases are
    // refused before the end poses begin.
    controller->game_run = false;
    controller->battle_decided = true;
    BattleSide* players = controller->players_scripts.get();
    BattleSide* enemies = controller->enemies_script.get();
    for (BattleSide* side : {players, enemies}) {
        if (!side) continue;
        side->spin_Wstop_all();
        for (auto& m : side->list_active_monsters)
            if (m) m->freeze();
    }
    // This object is the side that lost, so the winner is the opposite one: a defeated enemy side
    // means the players win.
    BattleSide* winner = isEnemySide() ? players : enemies;
    if (winner) winner->spin_Wwin_animation();
    if (auto* ui = Gunfire_UI::instance.get()) {
        if (isEnemySide()) {
            ui->spin_Wshow_win();
        } else {
            ui->spin_Wshow_lose();
        }
    }
    world().log().info(isEnemySide() ? "you win" : "you lose");
}

void wheel_Splayers::choose_enemy_for_fight_start() {
    if (enemies_script) fightStart(*enemies_script);
}

void Gunfire_Senemies::spin_Wchoose_player_for_fight_start() {
    if (Players_script) fightStart(*Players_script);
}

void wheel_Splayers::spin_Wchange_monster(wheel_Smonster* mns_from, wheel_Smonster* mns_to) {
    for (auto& h : list_active_monsters) {
        if (h.get() != mns_from) continue;
        // The handle is replaced in place, so the list is not empty at any moment and keeps its
        // length. If mns_from is not listed, nothing changes.
        h = engine::Handle<wheel_Smonster>(mns_to);
        return;
    }
}

void wheel_Splayers::spin_Wchange_warrior(wheel_Swarrior* war_from, wheel_Swarrior* war_to) {
    for (auto& h : list_active_warriors) {
        if (h.get() != war_from) continue;
        h = engine::Handle<wheel_Swarrior>(war_to);
        return;
    }
}

void wheel_Splayers::spin_Wremove_from_list_monster(wheel_Smonster* mns) {
    // There is no defeat check here on purpose: a merge takes out two units before adding the
    // upgraded one, and with a squad of just those two the list is briefly empty while the battle
    // flag may be on.
    eraseFirst(list_active_monsters, mns);
}
void wheel_Splayers::spin_Wremove_from_list_warrior(wheel_Swarrior* war) {
    eraseFirst(list_active_warriors, war);
}

void wheel_Splayers::spin_Wadd_to_list_active_monster(wheel_Smonster* mns) {
    // A null unit is dropped, because an empty handle would keep the list non-empty and the side
    // could not be defeated.
    if (mns) list_active_monsters.emplace_back(mns);
}

void wheel_Splayers::spin_Wadd_to_list_active_warrior(wheel_Swarrior* war) {
    if (war) list_active_warriors.emplace_back(war);
}

}  // namespace game
