#pragma once
// The battle's units: monsters run at a target and hurt by bumping into it; warriors stand, turn to
// a target and shoot arrows that hurt on arrival. Hits by the player's units earn coins.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/shape.h"

namespace game {

class wheel_Splayers;
class Gunfire_Senemies;
class MiniBoss_Scontroller;

/// A floating health bar: a holder (`canvas_parrent`) and a fill bar scaled along x.
struct HealthBar {
    static void set(engine::Object* fill, float amount);
};

/// The walk of a melee unit over the open arena: straight at its destination at `speed`, the way a
/// navigation agent walks where nothing stands in between.
struct Walker {
    bool on = false;
    engine::Vec3 destination;
    float speed = 5;
    ENGINE_RECORD(on, destination, speed)
};

/// What monsters and archers share: their stats and health bar, their quarry, their side, their coin
/// popup, and the two sides and the controller they report to.
class BattleUnit : public engine::Component {
public:
    int damage = 1;
    int health = 10;
    int max_health = 10;
    engine::Handle<engine::Object> canvas_parrent;
    engine::Handle<engine::Object> bar_field;
    engine::Handle<engine::Object> target;
    bool active = true;
    bool fight = false;
    bool is_enemy = false;
    engine::Handle<wheel_Splayers> Players_script;
    engine::Handle<Gunfire_Senemies> enemies_script;
    engine::Handle<MiniBoss_Scontroller> game_controller_script;
    engine::Template text_pref;
    int hit_coin = 1;
    std::string current_anim = "idle";

protected:
    /// Finds the two sides and the controller where they were not set.
    void findScripts();
    /// Takes `nbr` from a live unit's health and shows it on the bar; true when that killed it.
    bool loseHealth(int nbr);
};

class wheel_Smonster : public BattleUnit {
public:
    float time_between_hit = 1;
    Walker agent;
    /// Frozen when the battle ends: it no longer moves but still reacts to being bumped.
    bool frozen = false;
    /// Thrown when dead: its collider became a trigger, nothing bumps it any more.
    bool thrown = false;
    engine::Vec3 throwVelocity;
    float magnitude = 15;
    engine::Handle<engine::ParticleEffect> _partical;
    float reverseDistance = 1;
    float reverseDuration = 0.5f;
    float duration = 0.5f, strength = 0.2f;
    int vibrato = 10;
    float randomness = 90;
    /// Distance between two bodies' centres at which they touch.
    float bodyRadius = 0.45f;
    engine::Handle<engine::Object> cm;
    engine::Handle<engine::ParticleEffect> collideParticle;
    ENGINE_INSPECT(wheel_Smonster, damage, health, max_health, canvas_parrent, bar_field, target,
                   time_between_hit, agent, active, fight, is_enemy, frozen, thrown, magnitude, hit_coin,
                   current_anim, reverseDistance, reverseDuration, bodyRadius)
    ENGINE_METHODS(wheel_Smonster, spin_Wset_destination, spin_Wanimate_monster, spin_Wdecrease_health,
                   spin_Wbump, StartBattleHandler, StartBattleHandlerSC, freeze, throwAway)

    void spin_Wset_destination(engine::Object& tar);
    void spin_Wanimate_monster(const std::string& name_anim);
    void spin_Wdecrease_health(int nbr);
    void spin_Winstantiate_text_coin(engine::Object& enemy, const engine::Template& pref);
    /// A contact with another body begins.
    void spin_Wbump(engine::Object& other);
    void StartBattleHandler();
    void StartBattleHandlerSC();
    /// Stops moving and is held in place (the end of the battle).
    void freeze();
    /// Thrown off the field with a random push (a dead unit when the battle ends).
    void throwAway();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine resume();
    void touchCheck();
    /// A quarry that died is replaced by another of its side, or the unit stands.
    void retarget();
    std::vector<engine::Handle<engine::Object>> touching_;
    bool chasing_ = true;  // false while it backs off after a bump
    float fallen_ = 0;     // degrees the body has tipped over after dying
};

class wheel_Sweapon;

class wheel_Swarrior : public BattleUnit {
public:
    engine::Handle<engine::Object> arrow_animation;  ///< the arrow shown on the bow
    std::vector<engine::Handle<engine::Object>> arrows;
    int current_arrow_index = 0;
    float time_between_hit = 1.2f;
    ENGINE_INSPECT(wheel_Swarrior, damage, health, max_health, canvas_parrent, bar_field, target,
                   arrow_animation, arrows, current_arrow_index, time_between_hit, active, fight, is_enemy,
                   hit_coin, current_anim)
    ENGINE_METHODS(wheel_Swarrior, spin_Wanimate_warrior, spin_Wactive_arrow, spin_Wfight_arrow,
                   spin_Wdecrease_health, StartBattleHandler)

    void spin_Wanimate_warrior(const std::string& name_anim);
    void spin_Wactive_arrow();
    void spin_Wfight_arrow();
    void spin_Wdecrease_health(int nbr);
    void StartBattleHandler();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    /// Stands in for the shooting animation's two events: the arrow on the bow, then the shot.
    engine::Routine shooting();
    void turnToTarget();
    float fallen_ = 0;
};

class wheel_Sweapon : public engine::Component {
public:
    engine::Handle<engine::Component> enemy;  ///< a wheel_Smonster or wheel_Swarrior
    int damage = 0;
    int hit_coin = 0;
    bool is_active = false;
    bool is_enemy = false;
    engine::Vec3 first_pos;  ///< local position on the first frame, where it returns after a shot
    engine::Handle<MiniBoss_Scontroller> game_controller_script;
    engine::Template text_pref;
    ENGINE_INSPECT(wheel_Sweapon, enemy, damage, hit_coin, is_active, is_enemy, first_pos)
    ENGINE_METHODS(wheel_Sweapon, spin_Wstart_follow, spin_Won_reached)

    static constexpr float kSpeed = 35;
    static constexpr float kReach = 0.05f;

    void spin_Wstart_follow(engine::Object* tr);
    void spin_Won_reached();
    void spin_Winstantiate_text_coin(const engine::Template& pref);

protected:
    void start() override;
    void update() override;

private:
    void putBack();
};

/// True while the battle controller lets the battle run.
bool battleRuns(const engine::Handle<MiniBoss_Scontroller>& controller);
/// The coin reward of a hit over `unit`: the popup, the level's total, the saved coins and the counter.
void coinReward(engine::World& world, engine::Object& unit, const engine::Template& pref, int coins);

}  // namespace game
