/*
 * Stores the battle's progress as integers in the engine's store and keeps no copy in members, so
 * a getter reads whatever was last written under its key. The keeper's accessors go through read
 * and write to the same free functions that components call when no keeper is alive. Waking seeds
 * the first squad, counters and preferences, guarded by a mark key. Actions that change the store
 * do so before reloading the scene, because scene objects build themselves from the stored values
 * when they start.
 */
#include "game/battle/mini_boss_gm.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "game/core/persistent.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

// The index is joined in decimal, so cell 12 gets the prefix joined with "12". The controller
// builds its cell keys with the same keys::join call, so both places must change together.
std::string cellKey(std::string_view prefix, int index) { return keys::join(prefix, std::to_string(index)); }

}  // namespace

int battleInt(engine::World& world, std::string_view key) {
    return world.service<engine::Store>().getInt(key);
}

void setBattleInt(engine::World& world, std::string_view key, int value) {
    world.service<engine::Store>().setInt(key, value);
}

void battleSound(engine::World& world, const std::string& name) {
    // The fallback of 1 means a store without this key counts as sound on; an explicit 0 silences
    // it.
    if (world.service<engine::Store>().getInt(keys::sound, 1) == 0) return;
    playNamedSound(world, name);
}

void battleVibrate(engine::World& world) {
    if (world.service<engine::Store>().getInt(keys::vibration, 1) == 0) return;
    world.service<engine::Platform>().services().vibrate();
}

// The load is asynchronous, so code after this call can still run in the old scene. Write the
// store before calling it.
void reloadScene(engine::World& world) { world.loadSceneAsync(world.activeScene()); }

std::string coinText(long long coins) { return std::to_string(coins) + "K"; }

void MiniBoss_GM::awake() {
    keepFirstInstance(*this, instance);
    spin_Wonstartfirsttime();
}

int MiniBoss_GM::read(std::string_view key) const { return battleInt(world(), key); }
void MiniBoss_GM::write(std::string_view key, int value) { setBattleInt(world(), key, value); }

void MiniBoss_GM::spin_Wonstartfirsttime() {
    // The mark is stored with the value 0, so its presence is what counts. Reading its value could
    // not tell a first run from a later one.
    if (world().service<engine::Store>().has(keys::firsttime_genaral)) return;
    write(keys::level_general, 0);
    write(keys::firsttime_genaral, 0);
    // The merge code compares this value with a unit's level: merging two level 1 warriors finds 1
    // here, raises it to 2 and announces a new character.
    write(keys::count_warrior, 1);
    write(keys::count_monster, 1);
    write(keys::coin_warrior, 4);
    write(keys::coin_monster, 4);
    write(keys::sound, 1);
    write(keys::vibration, 1);
    // Both clears must come before the starting units are written, or they would wipe cells 2 and
    // 12 again.
    spin_Wsave_monster_details();
    spin_Wsave_warrior_details();
    // The starting squad is one level 1 monster in cell 2 and one level 1 warrior in cell 12; 0 in
    // a cell's key means no unit of that kind.
    write(cellKey(keys::monster_type, 2), 1);
    write(cellKey(keys::warrior_type, 12), 1);
    write(keys::First, 1);
}

void MiniBoss_GM::spin_Wsave_monster_details() {
    for (int i = 0; i < kBattleCells; ++i) spin_Wset_save_monster(i, 0);
}

void MiniBoss_GM::spin_Wsave_warrior_details() {
    for (int i = 0; i < kBattleCells; ++i) set_save_warrior(i, 0);
}

int MiniBoss_GM::spin_Wgetcoin() const { return read(keys::coin); }
void MiniBoss_GM::spin_Wsetcoin(int nbr) { write(keys::coin, nbr); }
// The level counts from zero: 0 selects the first template in the controller's list.
int MiniBoss_GM::spin_Wgetlevel() const { return read(keys::level_general); }
void MiniBoss_GM::spin_WsetLevel(int lv) { write(keys::level_general, lv); }
int MiniBoss_GM::spin_Wget_count_active_monster() const { return read(keys::count_monster); }
void MiniBoss_GM::spin_Wset_count_active_monster(int nbr) { write(keys::count_monster, nbr); }
int MiniBoss_GM::spin_Wget_count_active_warrior() const { return read(keys::count_warrior); }
void MiniBoss_GM::spin_Wset_count_active_warrior(int nbr) { write(keys::count_warrior, nbr); }
int MiniBoss_GM::spin_Wget_actual_coin_monster() const { return read(keys::coin_monster); }
void MiniBoss_GM::spin_Wset_actual_coin_monster(int nbr) { write(keys::coin_monster, nbr); }
int MiniBoss_GM::spin_Wget_actual_coin_warrior() const { return read(keys::coin_warrior); }
void MiniBoss_GM::spin_Wset_actual_coin_warrior(int nbr) { write(keys::coin_warrior, nbr); }
int MiniBoss_GM::spin_Wget_sound() const { return read(keys::sound); }
void MiniBoss_GM::spin_Wset_sound(int sd) { write(keys::sound, sd); }
int MiniBoss_GM::spin_Wget_vibration() const { return read(keys::vibration); }
void MiniBoss_GM::spin_Wset_vibration(int vb) { write(keys::vibration, vb); }
int MiniBoss_GM::spin_Wget_save_monster(int index) const { return read(cellKey(keys::monster_type, index)); }
void MiniBoss_GM::spin_Wset_save_monster(int index, int type) {
    write(cellKey(keys::monster_type, index), type);
}
int MiniBoss_GM::spin_Wget_save_warrior(int index) const { return read(cellKey(keys::warrior_type, index)); }
void MiniBoss_GM::set_save_warrior(int index, int type) { write(cellKey(keys::warrior_type, index), type); }

void MiniBoss_GM::spin_Wresetall() {
    // The other keys keep their values until the setup overwrites them. The coin balance is not
    // among the keys the setup writes, so it stays.
    world().service<engine::Store>().erase(keys::firsttime_genaral);
    reloadScene(world());
}

void MiniBoss_GM::update() {
    // A keeper that is not the registered instance ignores the keys, so one press is not applied
    // twice.
    if (!developerKeys || instance.get() != this) return;
    auto& input = world().service<engine::Input>();
    // The chain handles at most one key per frame, which also limits it to one scene reload.
    if (input.keyDown("U")) {
        spin_Wsetcoin(0);
        reloadScene(world());
    } else if (input.keyDown("R")) {
        spin_Wresetall();
    } else if (input.keyDown("M")) {
        spin_Wset_count_active_warrior(spin_Wget_count_active_warrior() + 1);
        world().log().info(std::to_string(spin_Wget_count_active_warrior()));
        reloadScene(world());
    } else if (input.keyDown("N")) {
        spin_WsetLevel(spin_Wgetlevel() + 1);
        reloadScene(world());
    }
}

}  // namespace game
