#pragma once
// The two sides of a battle, each with its living monsters and warriors; a side that has lost every
// unit has lost the battle.
#include <vector>

#include "engine/core/component.h"
#include "game/battle/units.h"

namespace game {

class wheel_Smonster;
class wheel_Swarrior;
class MiniBoss_Scontroller;
class Gunfire_Senemies;

using MonsterList = std::vector<engine::Handle<wheel_Smonster>>;
using WarriorList = std::vector<engine::Handle<wheel_Swarrior>>;

/// What both sides share: the lists, the random picks, the defeat check and the end poses.
class BattleSide : public engine::Component {
public:
    MonsterList list_active_monsters;
    WarriorList list_active_warriors;
    engine::Handle<MiniBoss_Scontroller> game_controller_script;

    wheel_Smonster* spin_Wget_active_monster();
    wheel_Swarrior* spin_Wget_active_warrior();
    void spin_Wremove_from_active_monsters(wheel_Smonster& mons);
    void spin_Wremove_from_active_warriors(wheel_Swarrior& war);
    /// Switches off the walk of every monster of the side.
    void spin_Wstop_all();
    void spin_Wwin_animation();
    /// Sends the side into battle against `other`.
    void fightStart(BattleSide& other);
    /// The defeat check: a side with no unit left, while the battle runs, ends it.
    void checkDefeated();
    virtual bool isEnemySide() const = 0;

protected:
    void start() override;
};

class wheel_Splayers : public BattleSide {
public:
    inline static engine::Handle<wheel_Splayers> instance;
    engine::Handle<Gunfire_Senemies> enemies_script;
    ENGINE_INSPECT(wheel_Splayers, list_active_monsters, list_active_warriors, enemies_script)
    ENGINE_METHODS(wheel_Splayers, spin_Wcheck_if_all_players_died, spin_Wstop_all_players,
                   choose_enemy_for_fight_start, spin_Wchange_monster, spin_Wchange_warrior,
                   spin_Wremove_from_list_monster, spin_Wremove_from_list_warrior,
                   spin_Wadd_to_list_active_monster, spin_Wadd_to_list_active_warrior,
                   spin_Wremove_from_active_monsters, spin_Wremove_from_active_warriors, spin_Wwin_animation)

    wheel_Smonster* get_active_monster() { return spin_Wget_active_monster(); }
    void spin_Wcheck_if_all_players_died() { checkDefeated(); }
    void spin_Wstop_all_players() { spin_Wstop_all(); }
    void choose_enemy_for_fight_start();
    void spin_Wchange_monster(wheel_Smonster* mns_from, wheel_Smonster* mns_to);
    void spin_Wchange_warrior(wheel_Swarrior* war_from, wheel_Swarrior* war_to);
    void spin_Wremove_from_list_monster(wheel_Smonster* mns);
    void spin_Wremove_from_list_warrior(wheel_Swarrior* war);
    void spin_Wadd_to_list_active_monster(wheel_Smonster* mns);
    void spin_Wadd_to_list_active_warrior(wheel_Swarrior* war);
    bool isEnemySide() const override { return false; }

protected:
    void awake() override { instance = engine::Handle<wheel_Splayers>(*this); }
};

class Gunfire_Senemies : public BattleSide {
public:
    engine::Handle<wheel_Splayers> Players_script;
    ENGINE_INSPECT(Gunfire_Senemies, list_active_monsters, list_active_warriors, Players_script)
    ENGINE_METHODS(Gunfire_Senemies, spin_Wcheck_if_all_enemies_died, spin_Wstop_all_enemies,
                   spin_Wchoose_player_for_fight_start, spin_Wremove_from_active_monsters,
                   spin_Wremove_from_active_warriors, spin_Wwin_animation)

    void spin_Wcheck_if_all_enemies_died() { checkDefeated(); }
    void spin_Wstop_all_enemies() { spin_Wstop_all(); }
    void spin_Wchoose_player_for_fight_start();
    bool isEnemySide() const override { return true; }
};

}  // namespace game
