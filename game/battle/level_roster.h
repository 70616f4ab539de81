#pragma once
// The enemy roster of a level template, and the coin bonus needle of a reward screen.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/widgets.h"
#include "game/battle/sides.h"
#include "game/battle/units.h"

namespace game {

class wheel_Smonster;
class wheel_Swarrior;
class Gunfire_Senemies;

class Gunfirelevel_manager : public engine::Component {
public:
    std::vector<engine::Handle<wheel_Smonster>> list_monster;
    std::vector<engine::Handle<wheel_Swarrior>> list_warrior;
    engine::Handle<Gunfire_Senemies> enemies_script;
    ENGINE_INSPECT(Gunfirelevel_manager, list_monster, list_warrior, enemies_script)
    ENGINE_METHODS(Gunfirelevel_manager, spin_Wadd_to_lists_enemies)

    void spin_Wadd_to_lists_enemies();

protected:
    void awake() override;
    void start() override { spin_Wadd_to_lists_enemies(); }
};

/// A needle over zones named by their factor: taking the bonus pays the level's coins times the
/// factor shown, once per showing. Its own 2D trigger shape meets the zones while the needle (its
/// parent, moved by a NeedleSweep) moves.
class BonusScript : public engine::Component {
public:
    engine::Handle<engine::Text> updatereward;
    long long reward = 1;
    int factor = 1;
    bool paid = false;
    engine::Event<> UpdateSetter, Fast;
    ENGINE_INSPECT(BonusScript, updatereward, reward, factor, paid)
    ENGINE_METHODS(BonusScript, ButtonClick, RewardMultiplyer)

    void ButtonClick();
    void RewardMultiplyer();
    void onTriggerEnter2D(engine::Object& other) override;

protected:
    void onEnable() override;

private:
    int levelCoins() const;
    void show();
    engine::Routine later();
};

}  // namespace game
