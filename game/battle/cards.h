#pragma once
// The card lists that show which unit levels are unlocked, the pictures of the new-level notice,
// and the billboard that keeps floating labels facing the camera.
#include <vector>

#include "engine/core/component.h"

namespace game {

/// Cards in level order; each has an image and, as its child 3, a lock overlay.
void unlockCards(engine::World& world, const std::vector<engine::Handle<engine::Object>>& cards, int count);

class MiniBoss_WheelMonster : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> list_monster_cards;
    ENGINE_INSPECT(MiniBoss_WheelMonster, list_monster_cards)
    ENGINE_METHODS(MiniBoss_WheelMonster, unlock_spin_Wmonsters)
    void unlock_spin_Wmonsters();

protected:
    void start() override { unlock_spin_Wmonsters(); }
};

class MBG_Warrior : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> list_warrior_cards;
    ENGINE_INSPECT(MBG_Warrior, list_warrior_cards)
    ENGINE_METHODS(MBG_Warrior, unlock_spin_Wactive_warrior)
    void unlock_spin_Wactive_warrior();

protected:
    void start() override { unlock_spin_Wactive_warrior(); }
};

/// Pictures of the new-monster notice: entry k shows level k + 2.
class MBG_Swheel : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> list_monsters;
    ENGINE_INSPECT(MBG_Swheel, list_monsters)
    ENGINE_METHODS(MBG_Swheel, spin_Wshow_unlock_monster)
    void spin_Wshow_unlock_monster();
};

class MBG_WheelWarrior : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> list_warriors;
    ENGINE_INSPECT(MBG_WheelWarrior, list_warriors)
    ENGINE_METHODS(MBG_WheelWarrior, spin_Wshow_unlock_warrior)
    void spin_Wshow_unlock_warrior();
};

class MiniBoss_Scamera : public engine::Component {
public:
    bool BillboardX = true, BillboardY = true, BillboardZ = true;
    float OffsetToCamera = 0;
    engine::Vec3 localStartPosition;
    ENGINE_INSPECT(MiniBoss_Scamera, BillboardX, BillboardY, BillboardZ, OffsetToCamera, localStartPosition)

protected:
    void start() override { localStartPosition = object().localPosition(); }
    void lateUpdate() override;
};

}  // namespace game
