#pragma once
// What the battle remembers: the state keeper with every saved key of the battle and the first-run
// squad, and the small helpers the battle's screens share (sound and vibration by preference).
#include <string>

#include "engine/core/component.h"

namespace game {

/// The battle's two scenes.
inline constexpr const char* kBattleStartScene = "spin_Start";
inline constexpr const char* kBattleScene = "spin_GamePlay";
/// Cells whose keys the first run clears: the grid's size.
inline constexpr int kBattleCells = 15;
inline constexpr int kTopMonsterLevel = 10;
inline constexpr int kTopWarriorLevel = 9;

class MiniBoss_GM : public engine::Component {
public:
    inline static engine::Handle<MiniBoss_GM> instance;
    /// The development keys (U, R, M, N) work only when the run was started with the developer
    /// setting; a player's keyboard never resets progress.
    bool developerKeys = false;
    ENGINE_INSPECT(MiniBoss_GM, developerKeys)
    ENGINE_METHODS(MiniBoss_GM, spin_Wonstartfirsttime, spin_Wgetcoin, spin_Wsetcoin, spin_Wgetlevel,
                   spin_WsetLevel, spin_Wget_count_active_monster, spin_Wset_count_active_monster,
                   spin_Wget_count_active_warrior, spin_Wset_count_active_warrior,
                   spin_Wget_actual_coin_monster, spin_Wset_actual_coin_monster,
                   spin_Wget_actual_coin_warrior, spin_Wset_actual_coin_warrior, spin_Wget_sound,
                   spin_Wset_sound, spin_Wget_vibration, spin_Wset_vibration, spin_Wget_save_monster,
                   spin_Wset_save_monster, spin_Wget_save_warrior, set_save_warrior,
                   spin_Wsave_monster_details, spin_Wsave_warrior_details, spin_Wresetall)

    void spin_Wonstartfirsttime();
    int spin_Wgetcoin() const;
    void spin_Wsetcoin(int nbr);
    int spin_Wgetlevel() const;
    void spin_WsetLevel(int lv);
    int spin_Wget_count_active_monster() const;
    void spin_Wset_count_active_monster(int nbr);
    int spin_Wget_count_active_warrior() const;
    void spin_Wset_count_active_warrior(int nbr);
    int spin_Wget_actual_coin_monster() const;
    void spin_Wset_actual_coin_monster(int nbr);
    int spin_Wget_actual_coin_warrior() const;
    void spin_Wset_actual_coin_warrior(int nbr);
    int spin_Wget_sound() const;
    void spin_Wset_sound(int sd);
    int spin_Wget_vibration() const;
    void spin_Wset_vibration(int vb);
    int spin_Wget_save_monster(int index) const;
    void spin_Wset_save_monster(int index, int type);
    int spin_Wget_save_warrior(int index) const;
    void set_save_warrior(int index, int type);
    void spin_Wsave_monster_details();
    void spin_Wsave_warrior_details();
    /// Forgets the first-run mark and reloads the scene, so the first-run setup runs again.
    void spin_Wresetall();

protected:
    void awake() override;
    void update() override;

private:
    int read(std::string_view key) const;
    void write(std::string_view key, int value);
};

/// The battle's store access, for components that run without a live state keeper (tests, a scene
/// that does not hold one).
int battleInt(engine::World& world, std::string_view key);
void setBattleInt(engine::World& world, std::string_view key, int value);
/// Plays a named sound when the battle's sound preference is on.
void battleSound(engine::World& world, const std::string& name);
/// Vibrates the device when the battle's vibration preference is on.
void battleVibrate(engine::World& world);
/// Reloads the scene that is running.
void reloadScene(engine::World& world);
/// Coins as the battle shows them: the number followed by "K".
std::string coinText(long long coins);

}  // namespace game
