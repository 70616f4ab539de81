#pragma once
// The squad grid: cells that hold one unit each, dragged onto each other to move and merge, saved
// under the cell keys after every change; and the battle controller that owns the grid, spawns the
// level's enemy formation and says whether the battle runs.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "game/battle/units.h"

namespace game {

class wheel_Smonster;
class wheel_Swarrior;
class wheel_Splayers;
class Gunfire_Senemies;

/// A cell's monster level (1 ... 10) or warrior level (1 ... 9); 0 is none.
enum class spin_W_type_enum { none = 0 };
using spin_Wenmy_type_enum = spin_W_type_enum;

class MiniBoss_Scadre : public engine::Component {
public:
    engine::Vec3 pos;  ///< where the cell's unit stands
    bool has_din = false;
    bool has_warrior = false;
    bool active = false;
    int monster_type = 0;
    int warrior_type = 0;
    std::vector<engine::Handle<engine::Object>> list_dinosaurs;  ///< entry k is level k + 1
    std::vector<engine::Handle<engine::Object>> list_warriors;   ///< entry k is level k + 1
    engine::Handle<engine::Object> dinosaur_parent, warriors_parent;
    engine::Handle<wheel_Smonster> active_monster;
    engine::Handle<wheel_Swarrior> active_warrior;
    engine::Handle<wheel_Splayers> Players_script;
    engine::Handle<engine::Shape> highlight;  ///< the cell's own mesh, shown while it is the drop target
    engine::Handle<engine::ParticleEffect> effect_one, effect_two;
    ENGINE_INSPECT(MiniBoss_Scadre, pos, has_din, has_warrior, active, monster_type, warrior_type,
                   dinosaur_parent, warriors_parent, active_monster, active_warrior, highlight)
    ENGINE_METHODS(MiniBoss_Scadre, spin_Wcolor_cadre, spin_Whide_color_cadre, spin_Wset_true_din,
                   spin_Wset_false_din, spin_Wset_true_warrior, spin_Wset_false_warrior,
                   spin_Wset_active_true, spin_Wset_active_false, spin_Whide_all_monster,
                   spin_Whide_all_warriors, spin_Wadd_monster, spin_Wadd_warrior,
                   spin_Wactive_by_type_monster, spin_Wactive_by_type_warrior,
                   upgrate_level_and_active__monster, upgrate_level_and_active__warrior)

    void spin_Wcolor_cadre();
    void spin_Whide_color_cadre();
    void spin_Wset_true_din() { has_din = true; }
    void spin_Wset_false_din() { has_din = false; }
    void spin_Wset_true_warrior() { has_warrior = true; }
    void spin_Wset_false_warrior() { has_warrior = false; }
    void spin_Wset_active_true() { active = true; }
    void spin_Wset_active_false() { active = false; }
    engine::Object* spin_Wselect_object_to_move() { return dinosaur_parent.get(); }
    engine::Object* spin_Wselect_object_to_move_warrior() { return warriors_parent.get(); }
    void spin_Whide_all_monster();
    void spin_Whide_all_warriors();
    void spin_Wadd_monster();
    void spin_Wadd_warrior();
    void spin_Wactive_by_type_monster(int tp);
    void spin_Wactive_by_type_warrior(int tp);
    void upgrate_level_and_active__monster(int tp);
    void upgrate_level_and_active__warrior(int tp);
    bool empty() const { return !has_din && !has_warrior; }

protected:
    void start() override;

private:
    wheel_Smonster* monsterFigure(int level) const;
    wheel_Swarrior* warriorFigure(int level) const;
};

class MiniBoss_Scontroller : public engine::Component {
public:
    inline static engine::Handle<MiniBoss_Scontroller> Instance;
    engine::Handle<MiniBoss_Scadre> previous_object, current_object, clicked_object;
    uint32_t cadre_layer = 0, ground_layer = 0;  ///< layer masks of the pointer ray
    engine::Handle<engine::Camera> cam;
    engine::Vec3 current_position_ray;
    bool can_move = false;
    bool game_run = true;
    /// The battle ended (won or lost): it stays stopped whatever is closed or pressed afterwards.
    bool battle_decided = false;
    /// The fight began: the squad is on the field and the grid no longer takes drags or new units.
    bool fight_started = false;
    std::vector<engine::Handle<MiniBoss_Scadre>> list_cadres;
    std::vector<engine::Handle<MiniBoss_Scadre>> list_empty_cadres;
    std::string type_move;
    engine::Handle<engine::Object> character;
    engine::Handle<Gunfire_Senemies> enemies_script;
    engine::Handle<wheel_Splayers> players_scripts;
    std::vector<engine::Template> levels_list;
    /// The formation spawned for this battle.
    engine::Handle<engine::Object> level_object;
    ENGINE_INSPECT(MiniBoss_Scontroller, previous_object, current_object, clicked_object, can_move, game_run,
                   battle_decided, fight_started, list_cadres, list_empty_cadres, type_move, character,
                   level_object)
    ENGINE_METHODS(MiniBoss_Scontroller, spin_Wadd_monster_to_scene, spin_Wadd_warrior_to_scene,
                   spin_Wget_to_list_empty_cadres, spin_Wdelete_from_list_cadres, spin_Wsave_details_cadres,
                   spin_Wload_data_from_saved_cadres, spin_Wget_list_empty_cadres_start_game,
                   spin_Wspin_Wget_actual_level, spin_Wfight, templateIndexFor, beginDragOn, hoverOn, drop)

    void spin_Wadd_monster_to_scene();
    void spin_Wadd_warrior_to_scene();
    void spin_Wget_to_list_empty_cadres(MiniBoss_Scadre& cdr);
    void spin_Wdelete_from_list_cadres(MiniBoss_Scadre& cdr);
    void spin_Wsave_details_cadres();
    void spin_Wload_data_from_saved_cadres();
    void spin_Wget_list_empty_cadres_start_game();
    void spin_Wspin_Wget_actual_level();
    /// The fight button: both sides go into battle and the battle-start events are raised.
    void spin_Wfight();
    /// The template the current level uses: past the last one, the last one again.
    int templateIndexFor(int level) const;

    // The pointer's three phases, in screen pixels.
    void beginDrag(engine::Vec2 screen);
    void hover(engine::Vec2 screen);
    /// The same with the cell under the pointer already known.
    void beginDragOn(MiniBoss_Scadre& cell);
    void hoverOn(MiniBoss_Scadre& cell);
    void dragMove(engine::Vec2 screen);
    void drop();

protected:
    void awake() override { Instance = engine::Handle<MiniBoss_Scontroller>(*this); }
    void start() override;
    void update() override;

private:
    MiniBoss_Scadre* cellAt(engine::Vec2 screen);
    bool accepts(const MiniBoss_Scadre& cell) const;
    void merge(MiniBoss_Scadre& origin, MiniBoss_Scadre& target);
    void move(MiniBoss_Scadre& origin, MiniBoss_Scadre& target);
    bool buyable();
};

}  // namespace game
