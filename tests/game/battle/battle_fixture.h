/*
 * Builds the whole battle in the constructor, in an order that matters: the sound and state
 * keepers come first, then the caller's hook, then the two sides, the controller and the screens,
 * and last the cells. The parts are wired to each other by hand, as a scene file would do it.
 * Tests then add enemies, drag units between cells through the controller and read back what was
 * saved. All pointers refer to objects owned by the world `w` and are valid only as long as it is.
 */
#pragma once
// A battle reduced to its parts: the state keeper, the controller with a grid of cells (each with its
// ten monster and nine warrior figures), both sides, the screens, and enemy units made on demand.
#include <string>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/sides.h"
#include "game/battle/squad.h"
#include "game/battle/units.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game::testing {

// `cells` is indexed by cell number, the same number that appears in the saved keys.
struct Battle {
    engine::testing::World w;
    MiniBoss_Scontroller* controller = nullptr;
    wheel_Splayers* players = nullptr;
    Gunfire_Senemies* enemies = nullptr;
    Gunfire_UI* ui = nullptr;
    std::vector<MiniBoss_Scadre*> cells;

    engine::Store& store() { return w->service<engine::Store>(); }

    /// `setup` runs after the first-run defaults are written and before the scene wakes.
    explicit Battle(int cellCount = kBattleCells, const std::function<void(Battle&)>& setup = {}) {
        w->spawn<MBG_SoundManager>("MBG_SoundManager");
        w->spawn<MiniBoss_GM>("MiniBoss_GM");
        // At this point only `w` and store() are usable: the part pointers are still null and
        // `cells` is empty. Saved values changed here are what the scene then starts from.
        if (setup) setup(*this);
        // The scope stays open until the constructor ends, so the references below and all the
        // cells are in place before the scene wakes.
        engine::World::BuildScope scope(w.world());
        players = &w->spawn<wheel_Splayers>("Players");
        enemies = &w->spawn<Gunfire_Senemies>("Enemies");
        players->enemies_script = *enemies;
        enemies->Players_script = *players;
        controller = &w->spawn<MiniBoss_Scontroller>("Controller");
        controller->players_scripts = *players;
        controller->enemies_script = *enemies;
        // One level with nothing in it gives the controller an entry to use without adding units
        // the test did not ask for.
        controller->levels_list.push_back(engine::Template("EmptyLevel", [](engine::Object&) {}));
        auto& screens = w->create("Screens");
        ui = &screens.add<Gunfire_UI>();
        ui->txt_mmoney = screens.createChild("Coins").add<engine::Text>();
        ui->txt_coin_monster = screens.createChild("Price").add<engine::Text>();
        ui->btn_monster_ = screens.createChild("BuyMonster");
        ui->winpanel = screens.createChild("Win");
        ui->lose_panel = screens.createChild("Lose");
        ui->ingame = screens.createChild("InGame");
        ui->new_character_monster_panel = screens.createChild("NewMonster");
        // The result panels start hidden, so a test that finds one active knows the battle opened
        // it. The in-game screen stays active.
        for (auto* p : {ui->winpanel.get(), ui->lose_panel.get(), ui->new_character_monster_panel.get()})
            p->setActive(false);
        for (int i = 0; i < cellCount; ++i) cells.push_back(&cell(i));
    }

    // Adds the cell to the controller's list but not to `cells`; the constructor does that. A cell
    // made by a direct call is therefore out of reach for drag().
    MiniBoss_Scadre& cell(int i) {
        auto& o = w->create("Cell" + std::to_string(i));
        // Five cells to a row, two units apart: cell 7 stands in column 2 of row 1, at (4, 0, 2).
        o.setPosition({static_cast<float>(i % 5) * 2, 0, static_cast<float>(i / 5) * 2});
        auto& c = o.add<MiniBoss_Scadre>();
        c.pos = o.position();
        auto& monsters = o.createChild("Monsters");
        auto& warriors = o.createChild("Warriors");
        c.dinosaur_parent = monsters;
        c.warriors_parent = warriors;
        for (int level = 1; level <= kTopMonsterLevel; ++level) {
            auto& f = monsters.createChild("Monster" + std::to_string(level));
            f.setTag("Player");
            // Damage equals the level, so a test can tell from the number which figure fights.
            // Level 1 sits at index 0 of the list, and every figure starts hidden.
            f.add<wheel_Smonster>().damage = level;
            f.setActive(false);
            c.list_dinosaurs.emplace_back(f);
        }
        for (int level = 1; level <= kTopWarriorLevel; ++level) {
            auto& f = warriors.createChild("Warrior" + std::to_string(level));
            f.add<wheel_Swarrior>().damage = level;
            f.setActive(false);
            c.list_warriors.emplace_back(f);
        }
        controller->list_cadres.emplace_back(c);
        return c;
    }

    /// An enemy monster standing at `at`, on the enemy side's list.
    wheel_Smonster& enemyMonster(engine::Vec3 at, int health = 10, int damage = 2) {
        auto& o = w->create("EnemyMonster");
        o.setTag("Enemy");
        o.setPosition(at);
        auto& m = o.add<wheel_Smonster>();
        // The side and the numbers are set before the unit joins the enemy list, so nothing
        // walking that list meets a half-prepared one.
        m.is_enemy = true;
        m.health = health;
        m.damage = damage;
        enemies->list_active_monsters.emplace_back(m);
        return m;
    }

    // Unlike the monster, this unit gets no tag, and its damage stays at the component's own
    // default.
    wheel_Swarrior& enemyWarrior(engine::Vec3 at, int health = 10) {
        auto& o = w->create("EnemyWarrior");
        o.setPosition(at);
        auto& a = o.add<wheel_Swarrior>();
        a.is_enemy = true;
        a.health = health;
        enemies->list_active_warriors.emplace_back(a);
        return a;
    }

    int saved(std::string_view prefix, int cellIndex) {
        return store().getInt(keys::join(prefix, std::to_string(cellIndex)));
    }
    // Gives the cell's place in the controller's list of empty cells, or -1 when it is not listed
    // there. Cells are compared by address.
    int emptyIndexOf(const MiniBoss_Scadre* c) {
        for (size_t i = 0; i < controller->list_empty_cadres.size(); ++i)
            if (controller->list_empty_cadres[i].get() == c) return static_cast<int>(i);
        return -1;
    }
    /// A drag from one cell to another, as the pointer's phases would make it.
    void drag(int from, int to) {
        // Both indexes must be below the number of cells built, as they are not checked. The start
        // cell is hovered first, so the drag passes over its own cell before it reaches the
        // target.
        controller->beginDragOn(*cells[static_cast<size_t>(from)]);
        controller->hoverOn(*cells[static_cast<size_t>(from)]);
        controller->hoverOn(*cells[static_cast<size_t>(to)]);
        controller->drop();
    }
};

}  // namespace game::testing
