/*
 * Runs the player's grid: loading and saving its cells, buying units, dragging them to move or
 * merge, and starting the fight. A cell shows a unit by activating one of its figures, and the
 * player's side lists that same figure as a living unit, so cell fields, side list, empty-cell
 * list and saved keys must change together. A drag goes from beginDragOn through hoverOn and
 * dragMove to drop, which picks merge or move and then saves. Starting the fight first settles an
 * unfinished drag, then assigns targets, and from then on purchases and new drags are refused.
 */
#include "game/battle/squad.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_service.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/sides.h"
#include "game/battle/units.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

// A dragged unit is held at this world height, whatever height the ground ray hits.
constexpr float kCarryHeight = 0.5f;

void hideAll(const std::vector<engine::Handle<engine::Object>>& figures) {
    for (auto& f : figures)
        if (f) f->setActive(false);
}

engine::Object* figureAt(const std::vector<engine::Handle<engine::Object>>& figures, int level) {
    // Levels count from 1 and the list from 0, so level 1 is entry 0. Level 0, meaning no unit,
    // and levels past the list give null.
    if (level < 1 || level > static_cast<int>(figures.size())) return nullptr;
    return figures[static_cast<size_t>(level - 1)].get();
}

template <class T>
bool contains(const std::vector<engine::Handle<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Handle<T>& h) { return h.get() == item; });
}

}  // namespace

// ---- cells ----

void MiniBoss_Scadre::start() {
    if (!Players_script) Players_script = wheel_Splayers::instance;
    spin_Whide_color_cadre();
}

void MiniBoss_Scadre::spin_Wcolor_cadre() {
    if (highlight) highlight->visible = true;
}

void MiniBoss_Scadre::spin_Whide_color_cadre() {
    if (highlight) highlight->visible = false;
}

void MiniBoss_Scadre::spin_Whide_all_monster() { hideAll(list_dinosaurs); }
void MiniBoss_Scadre::spin_Whide_all_warriors() { hideAll(list_warriors); }

wheel_Smonster* MiniBoss_Scadre::monsterFigure(int level) const {
    engine::Object* f = figureAt(list_dinosaurs, level);
    // Null covers both a missing figure and a figure without the component.
    return f ? f->get<wheel_Smonster>() : nullptr;
}

wheel_Swarrior* MiniBoss_Scadre::warriorFigure(int level) const {
    engine::Object* f = figureAt(list_warriors, level);
    return f ? f->get<wheel_Swarrior>() : nullptr;
}

void MiniBoss_Scadre::spin_Wadd_monster() {
    has_din = true;
    // Activation must come before the side is told, because it sets active_monster, which is the
    // unit added to the list. Taking payment, updating the empty-cell list and saving are left to
    // the controller.
    spin_Wactive_by_type_monster(1);
    monster_type = 1;
    if (!Players_script) Players_script = wheel_Splayers::instance;
    if (Players_script) Players_script->spin_Wadd_to_list_active_monster(active_monster.get());
}

void MiniBoss_Scadre::spin_Wadd_warrior() {
    has_warrior = true;
    spin_Wactive_by_type_warrior(1);
    warrior_type = 1;
    if (!Players_script) Players_script = wheel_Splayers::instance;
    if (Players_script) Players_script->spin_Wadd_to_list_active_warrior(active_warrior.get());
}

void MiniBoss_Scadre::spin_Wactive_by_type_monster(int tp) {
    // A refused level or a missing figure leaves active_monster as it was. Figures already showing
    // are not hidden here, so a caller replacing one must hide them first.
    if (tp < 1 || tp > kTopMonsterLevel) return;
    engine::Object* f = figureAt(list_dinosaurs, tp);
    if (!f) {
        world().log().error("cell '" + object().name() + "' has no monster figure of level " +
                            std::to_string(tp));
        return;
    }
    f->setActive(true);
    active_monster = engine::Handle<wheel_Smonster>(f->get<wheel_Smonster>());
}

void MiniBoss_Scadre::spin_Wactive_by_type_warrior(int tp) {
    if (tp < 1 || tp > kTopWarriorLevel) return;
    engine::Object* f = figureAt(list_warriors, tp);
    if (!f) {
        world().log().error("cell '" + object().name() + "' has no warrior figure of level " +
                            std::to_string(tp));
        return;
    }
    f->setActive(true);
    active_warrior = engine::Handle<wheel_Swarrior>(f->get<wheel_Swarrior>());
}

void MiniBoss_Scadre::upgrate_level_and_active__monster(int tp) {
    // tp is the level before the upgrade: 9 becomes 10, the top, while 10 is refused and the cell
    // stays unchanged.
    if (tp < 1 || tp >= kTopMonsterLevel) {
        world().log().info("end upgrate");
        return;
    }
    // Hiding comes first, since it switches off every monster figure and would take the upgraded
    // one with it if done afterwards.
    spin_Whide_all_monster();
    spin_Wactive_by_type_monster(tp + 1);
    monster_type = tp + 1;
    // The stored value is the highest level reached so far. With 3 stored, merging two level 3
    // monsters raises it to 4 and shows the panel; merging two level 1 monsters later matches
    // nothing and stays silent.
    if (battleInt(world(), keys::count_monster) == tp) {
        setBattleInt(world(), keys::count_monster, tp + 1);
        if (auto* ui = Gunfire_UI::instance.get()) ui->spin_Wshow_panel_new_character_monster();
    }
}

void MiniBoss_Scadre::upgrate_level_and_active__warrior(int tp) {
    // Warriors stop one level earlier than monsters: 8 becomes 9, and 9 is refused.
    if (tp < 1 || tp >= kTopWarriorLevel) {
        world().log().info("end upgrate");
        return;
    }
    spin_Whide_all_warriors();
    spin_Wactive_by_type_warrior(tp + 1);
    warrior_type = tp + 1;
    if (battleInt(world(), keys::count_warrior) == tp) {
        setBattleInt(world(), keys::count_warrior, tp + 1);
        if (auto* ui = Gunfire_UI::instance.get()) ui->spin_Wshow_panel_new_character_warrior();
    }
}

// ---- the controller ----

void MiniBoss_Scontroller::start() {
    // The side must be found before the cells load, because loading adds each restored unit to it.
    if (!players_scripts) players_scripts = wheel_Splayers::instance;
    spin_Wload_data_from_saved_cadres();
    spin_Wspin_Wget_actual_level();
}

int MiniBoss_Scontroller::templateIndexFor(int level) const {
    int last = static_cast<int>(levels_list.size()) - 1;
    // Levels past the end repeat the last template: with 5 templates, level 7 gives index 4. For
    // an empty list the upper bound is raised from -1 to 0 to keep the clamp's range valid, so
    // callers must check for emptiness before indexing.
    return std::clamp(level, 0, std::max(last, 0));
}

void MiniBoss_Scontroller::spin_Wspin_Wget_actual_level() {
    if (levels_list.empty()) {
        world().log().error("the battle has no level templates");
        return;
    }
    int level = battleInt(world(), keys::level_general);
    const engine::Template& formation = levels_list[static_cast<size_t>(templateIndexFor(level))];
    level_object = engine::Handle<engine::Object>(world().instantiate(formation));
}

void MiniBoss_Scontroller::spin_Wget_to_list_empty_cadres(MiniBoss_Scadre& cdr) {
    list_empty_cadres.emplace_back(cdr);
}

void MiniBoss_Scontroller::spin_Wdelete_from_list_cadres(MiniBoss_Scadre& cdr) {
    // Every entry for this cell goes, and a cell that is not listed is ignored, so move can call
    // this without checking first.
    std::erase_if(list_empty_cadres,
                  [&](const engine::Handle<MiniBoss_Scadre>& h) { return h.get() == &cdr; });
}

void MiniBoss_Scontroller::spin_Wget_list_empty_cadres_start_game() {
    for (auto& c : list_cadres)
        if (c && c->empty()) list_empty_cadres.push_back(c);
}

void MiniBoss_Scontroller::spin_Wload_data_from_saved_cadres() {
    wheel_Splayers* players = players_scripts.get();
    for (size_t i = 0; i < list_cadres.size(); ++i) {
        MiniBoss_Scadre* cell = list_cadres[i].get();
        if (!cell) continue;
        std::string index = std::to_string(i);
        int m = battleInt(world(), keys::join(keys::monster_type, index));
        int w = battleInt(world(), keys::join(keys::warrior_type, index));
        // A cell is empty when both keys are 0. Otherwise the monster key is tried first, so a
        // valid monster wins if both are set.
        if (m == 0 && w == 0) {
            cell->monster_type = 0;
            spin_Wget_to_list_empty_cadres(*cell);
        } else if (m >= 1 && m <= kTopMonsterLevel) {
            cell->monster_type = m;
            cell->has_din = true;
            // This sets active_monster, which is handed to the player's side next, so the order
            // matters.
            cell->spin_Wactive_by_type_monster(m);
            if (players) players->spin_Wadd_to_list_active_monster(cell->active_monster.get());
        } else if (w >= 1 && w <= kTopWarriorLevel) {
            cell->warrior_type = w;
            cell->has_warrior = true;
            cell->spin_Wactive_by_type_warrior(w);
            if (players) players->spin_Wadd_to_list_active_warrior(cell->active_warrior.get());
        } else {
            // The cell is not added to the empty list, so the load does not offer it to purchases,
            // and the remaining cells still load.
            world().log().error("cell " + index + " holds unknown units (monster " + std::to_string(m) +
                                ", warrior " + std::to_string(w) + ")");
        }
    }
}

void MiniBoss_Scontroller::spin_Wsave_details_cadres() {
    for (size_t i = 0; i < list_cadres.size(); ++i) {
        MiniBoss_Scadre* cell = list_cadres[i].get();
        if (!cell) continue;
        std::string index = std::to_string(i);
        // A warrior cell writes its own key and leaves the monster key alone. Loading tries the
        // monster key first, so that key must already be 0, as the save made after a cell is
        // emptied leaves it.
        if (cell->has_warrior && cell->warrior_type >= 1 && cell->warrior_type <= kTopWarriorLevel) {
            setBattleInt(world(), keys::join(keys::warrior_type, index), cell->warrior_type);
            continue;
        }
        setBattleInt(world(), keys::join(keys::warrior_type, index), 0);
        // The flag decides, not the type: without has_din the cell is saved as 0 even if
        // monster_type still holds a level.
        int m = cell->has_din ? cell->monster_type : 0;
        if (m == 1) world().log().info("add list monster");
        setBattleInt(world(), keys::join(keys::monster_type, index), m);
    }
}

bool MiniBoss_Scontroller::buyable() {
    // Covers the conditions shared by both purchases; the price is checked by the callers.
    if (fight_started || battle_decided) return false;
    if (list_empty_cadres.empty()) {
        world().log().info("list is empty");
        return false;
    }
    return true;
}

void MiniBoss_Scontroller::spin_Wadd_monster_to_scene() {
    if (!buyable()) return;
    int price = battleInt(world(), keys::coin_monster), coins = battleInt(world(), keys::coin);
    // Everything that can refuse the purchase is tested before the store is touched, so a failed
    // one costs nothing. With 10 coins and a price of 4, 6 remain.
    if (coins < price) return;
    // Freed cells join the back of the list, so the cell that has been waiting longest is filled
    // first.
    MiniBoss_Scadre* cell = list_empty_cadres.front().get();
    if (!cell) return;
    setBattleInt(world(), keys::coin, coins - price);
    cell->spin_Wadd_monster();
    if (cell->effect_one) cell->effect_one->play();
    spin_Wdelete_from_list_cadres(*cell);
    // Saved at once: a unit bought and never moved must still be there at the next scene load.
    spin_Wsave_details_cadres();
    if (auto* ui = Gunfire_UI::instance.get()) ui->MoneyUpdate();
}

void MiniBoss_Scontroller::spin_Wadd_warrior_to_scene() {
    if (!buyable()) return;
    int price = battleInt(world(), keys::coin_warrior), coins = battleInt(world(), keys::coin);
    if (coins < price) return;
    MiniBoss_Scadre* cell = list_empty_cadres.front().get();
    if (!cell) return;
    // Payment follows the same order as for a monster: tests, coins, unit, empty list, save and
    // then the display, which is refreshed once the store is up to date.
    setBattleInt(world(), keys::coin, coins - price);
    cell->spin_Wadd_warrior();
    if (cell->effect_one) cell->effect_one->play();
    spin_Wdelete_from_list_cadres(*cell);
    spin_Wsave_details_cadres();
    if (auto* ui = Gunfire_UI::instance.get()) ui->MoneyUpdate();
}

void MiniBoss_Scontroller::spin_Wfight() {
    if (fight_started || battle_decided || !game_run) return;
    // Set before anything else, so purchases and new drags are refused while the sides are being
    // sent off.
    fight_started = true;
    // An unfinished drag must settle first: it can merge two units, and targets have to be picked
    // from the final lists.
    if (can_move) drop();
    wheel_Splayers* players = players_scripts.get();
    Gunfire_Senemies* enemies = enemies_script.get();
    if (players) players->choose_enemy_for_fight_start();
    if (enemies) enemies->spin_Wchoose_player_for_fight_start();
    // The battle-start events: health bars show for the fight.
    for (auto* m : world().findComponents<wheel_Smonster>())
        if (m->active) m->StartBattleHandler(), m->StartBattleHandlerSC();
    // Inactive figures are skipped, because a cell owns figures for several levels and the hidden
    // ones take no part.
    for (auto* w : world().findComponents<wheel_Swarrior>())
        if (w->active) w->StartBattleHandler();
    if (auto* ui = Gunfire_UI::instance.get()) ui->MoneyUpdate();
    // A side that starts with nothing has lost at once.
    if (players) players->checkDefeated();
    // The players were checked first, so when neither side has units they lose and this call finds
    // the battle already over.
    if (enemies) enemies->checkDefeated();
}

MiniBoss_Scadre* MiniBoss_Scontroller::cellAt(engine::Vec2 screen) {
    if (!cam) return nullptr;
    auto ray = cam->screenPointToRay(screen, world().service<engine::Input>().screenSize());
    auto hit = world().service<engine::PhysicsWorld>().raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity(), cadre_layer);
    if (!hit || !hit->object) return nullptr;
    // The ray may hit a collider on a child object, so the cell is looked up through the parents.
    return hit->object->getInParent<MiniBoss_Scadre>();
}

void MiniBoss_Scontroller::beginDrag(engine::Vec2 screen) {
    if (MiniBoss_Scadre* cell = cellAt(screen)) beginDragOn(*cell);
}

void MiniBoss_Scontroller::beginDragOn(MiniBoss_Scadre& target) {
    if (fight_started || battle_decided || !game_run) return;
    MiniBoss_Scadre* cell = &target;
    // An occupied cell decides what kind of unit the whole drag carries; type_move later steers
    // accepts, merge and move. An empty cell returns before can_move is set, so no drag begins.
    if (cell->has_din) {
        type_move = "monster";
        character = engine::Handle<engine::Object>(cell->spin_Wselect_object_to_move());
    } else if (cell->has_warrior) {
        type_move = "warrior";
        character = engine::Handle<engine::Object>(cell->spin_Wselect_object_to_move_warrior());
    } else {
        return;
    }
    can_move = true;
    clicked_object = engine::Handle<MiniBoss_Scadre>(*cell);
    // The mark makes accepts approve the origin while the pointer is still over it.
    cell->active = true;
}

bool MiniBoss_Scontroller::accepts(const MiniBoss_Scadre& cell) const {
    const MiniBoss_Scadre* origin = clicked_object.get();
    // Beyond these cases a cell must hold the same kind at the same level: level 3 over level 3 is
    // accepted, level 3 over level 4 is not, and a monster over a warrior is not either.
    if (cell.empty() || cell.active || !origin) return true;
    // Two units of the top level do not merge: the dragged one goes back.
    if (type_move == "monster")
        return cell.has_din && cell.monster_type == origin->monster_type &&
               cell.monster_type < kTopMonsterLevel;
    return cell.has_warrior && cell.warrior_type == origin->warrior_type &&
           cell.warrior_type < kTopWarriorLevel;
}

void MiniBoss_Scontroller::hover(engine::Vec2 screen) {
    if (MiniBoss_Scadre* cell = cellAt(screen)) hoverOn(*cell);
}

void MiniBoss_Scontroller::hoverOn(MiniBoss_Scadre& target) {
    MiniBoss_Scadre* cell = &target;
    // A refused cell leaves current_object at the last accepted one, and that is where a release
    // will drop the unit.
    if (!can_move || !accepts(*cell)) return;
    if (cell != current_object.get()) world().log().info(cell->object().name());
    current_object = engine::Handle<MiniBoss_Scadre>(*cell);
    cell->spin_Wcolor_cadre();
    MiniBoss_Scadre* previous = previous_object.get();
    // The first accepted cell of a drag has no predecessor, so the vibration and the handover of
    // mark and highlight happen when the pointer passes from one accepted cell to another.
    if (previous && previous != cell) {
        battleVibrate(world());
        cell->active = true;
        previous->active = false;
        previous->spin_Whide_color_cadre();
    }
    previous_object = current_object;
}

void MiniBoss_Scontroller::dragMove(engine::Vec2 screen) {
    if (!cam || !character) return;
    auto ray = cam->screenPointToRay(screen, world().service<engine::Input>().screenSize());
    auto hit = world().service<engine::PhysicsWorld>().raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity(), ground_layer);
    // When the ray misses the ground, the unit stays at its last position.
    if (!hit) return;
    current_position_ray = {hit->point.x, kCarryHeight, hit->point.z};
    character->setPosition(current_position_ray);
}

void MiniBoss_Scontroller::merge(MiniBoss_Scadre& origin, MiniBoss_Scadre& target) {
    wheel_Splayers* players = players_scripts.get();
    if (target.effect_two) target.effect_two->play();
    if (type_move == "monster") {
        origin.has_din = false;
        if (players) {
            // Both old units leave the list before the upgrade, because the upgrade points
            // target.active_monster at the new figure and the old one could no longer be found
            // through it.
            players->spin_Wremove_from_list_monster(origin.active_monster.get());
            players->spin_Wremove_from_list_monster(target.active_monster.get());
        }
        // The figures' parent goes back to the cell's own position, so the next unit placed here
        // appears in the cell.
        if (origin.dinosaur_parent) origin.dinosaur_parent->setPosition(origin.pos);
        origin.spin_Whide_all_monster();
        // Two level 2 monsters leave a level 3 in the target and nothing in the origin. The top
        // level does not get here by hovering, since accepts turns such a pair away.
        target.upgrate_level_and_active__monster(target.monster_type);
        origin.monster_type = 0;
        // Read again after the upgrade, so the side lists the new figure.
        if (players) players->spin_Wadd_to_list_active_monster(target.active_monster.get());
    } else {
        origin.has_warrior = false;
        if (players) {
            players->spin_Wremove_from_list_warrior(origin.active_warrior.get());
            players->spin_Wremove_from_list_warrior(target.active_warrior.get());
        }
        if (origin.warriors_parent) origin.warriors_parent->setPosition(origin.pos);
        origin.spin_Whide_all_warriors();
        target.upgrate_level_and_active__warrior(target.warrior_type);
        origin.warrior_type = 0;
        if (players) players->spin_Wadd_to_list_active_warrior(target.active_warrior.get());
    }
    // The origin can now take a purchase; the target stays occupied and needs no change in that
    // list.
    spin_Wget_to_list_empty_cadres(origin);
}

void MiniBoss_Scontroller::move(MiniBoss_Scadre& origin, MiniBoss_Scadre& target) {
    wheel_Splayers* players = players_scripts.get();
    if (type_move == "monster") {
        origin.has_din = false;
        target.has_din = true;
        if (origin.dinosaur_parent) origin.dinosaur_parent->setPosition(origin.pos);
        target.monster_type = origin.monster_type;
        // The target's figure must be active before the side's entry is exchanged below, because
        // this call sets the handle that replaces the old one.
        target.spin_Wactive_by_type_monster(target.monster_type);
        origin.spin_Whide_all_monster();
        origin.monster_type = 0;
        // Hiding the origin's figures does not clear origin.active_monster, so it still identifies
        // the entry to replace. The exchange keeps the number of listed units the same.
        if (players) players->spin_Wchange_monster(origin.active_monster.get(), target.active_monster.get());
    } else {
        origin.has_warrior = false;
        target.has_warrior = true;
        if (origin.warriors_parent) origin.warriors_parent->setPosition(origin.pos);
        target.warrior_type = origin.warrior_type;
        target.spin_Wactive_by_type_warrior(target.warrior_type);
        origin.spin_Whide_all_warriors();
        origin.warrior_type = 0;
        if (players) players->spin_Wchange_warrior(origin.active_warrior.get(), target.active_warrior.get());
    }
    spin_Wget_to_list_empty_cadres(origin);
    // The two cells trade places in the empty list: the origin can be bought into, the target no
    // longer can.
    spin_Wdelete_from_list_cadres(target);
}

void MiniBoss_Scontroller::drop() {
    can_move = false;
    MiniBoss_Scadre* origin = clicked_object.get();
    MiniBoss_Scadre* target = current_object.get();
    // A release before any cell was accepted counts as a drop on the origin, so the unit returns
    // home.
    if (origin && !target) target = origin;
    if (origin && target) {
        target->spin_Whide_color_cadre();
        if (target == origin) {
            if (character) character->setPosition(origin->pos);
        } else {
            // The kind alone picks merge over move here; equal levels were already required by
            // accepts while hovering.
            bool same = type_move == "monster" ? target->has_din : target->has_warrior;
            if (same) {
                merge(*origin, *target);
            } else {
                move(*origin, *target);
            }
            // Saved after a merge or move, so a reload rebuilds the new layout. A unit put back on
            // its own cell changes nothing and skips this.
            spin_Wsave_details_cadres();
        }
        target->active = false;
        origin->active = false;
    }
    // Cleared even when no cell was resolved, so the next drag does not inherit a target or a
    // highlighted cell from this one.
    previous_object.reset();
    current_object.reset();
    clicked_object.reset();
    character.reset();
}

void MiniBoss_Scontroller::update() {
    // The defeat check clears this flag, which ends dragging along with the battle.
    if (!game_run) return;
    auto& input = world().service<engine::Input>();
    engine::Touch pointer = input.pointer();
    if (input.pointerDown()) {
        // A press on the interface does not also pick up a unit behind it.
        if (!world().service<engine::UiService>().isPointerOverUi(pointer.id)) beginDrag(pointer.position);
    } else if (input.pointerHeld() && can_move) {
        hover(pointer.position);
        dragMove(pointer.position);
    }
    // Tested apart from the press, so a press and release within one frame still finish the drag.
    if (input.pointerUp() && can_move) drop();
}

}  // namespace game
