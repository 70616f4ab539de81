/*
 * Turns the stored unit counts into what the player sees. The two card lists share one unlocking
 * routine, and the two notice classes share one that leaves a single picture visible. Both read
 * the count anew at each call, so a changed count shows only after the next call. The billboard is
 * separate and copies the main camera's rotation late in each frame.
 */
#include "game/battle/cards.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/battle/mini_boss_gm.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

/// Shows entry `index` of the pictures, hiding the others; an index off the list is logged.
void showPicture(engine::World& world, const std::vector<engine::Handle<engine::Object>>& pictures,
                 int index) {
    // A count of 1 arrives here as -1; returning early leaves the pictures as they were.
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        world.log().error("no unlock picture " + std::to_string(index));
        return;
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->setActive(static_cast<int>(i) == index);
}

}  // namespace

void unlockCards(engine::World& /*world*/, const std::vector<engine::Handle<engine::Object>>& cards,
                 int count) {
    // Clamping keeps a count above the list size from reading past its end. The loop starts at 1,
    // so card 0 stays as the scene has it: a count of 3 unlocks entries 1 and 2.
    int n = std::clamp(count, 0, static_cast<int>(cards.size()));
    for (int i = 1; i < n; ++i) {
        engine::Object* card = cards[static_cast<size_t>(i)].get();
        if (!card) continue;
        if (auto* image = card->get<engine::Image>()) image->setEnabled(true);
        if (engine::Object* lock = card->child(3)) lock->setActive(false);
    }
}

void MiniBoss_WheelMonster::unlock_spin_Wmonsters() {
    unlockCards(world(), list_monster_cards, battleInt(world(), keys::count_monster));
}

void MBG_Warrior::unlock_spin_Wactive_warrior() {
    unlockCards(world(), list_warrior_cards, battleInt(world(), keys::count_warrior));
}

void MBG_Swheel::spin_Wshow_unlock_monster() {
    showPicture(world(), list_monsters, battleInt(world(), keys::count_monster) - 2);
}

void MBG_WheelWarrior::spin_Wshow_unlock_warrior() {
    int count = battleInt(world(), keys::count_warrior);
    world().log().info(std::to_string(count));
    showPicture(world(), list_warriors, count - 2);
}

void MiniBoss_Scamera::lateUpdate() {
    engine::Camera* camera = nullptr;
    for (auto* c : world().findComponents<engine::Camera>())
        if (c->isMain) camera = c;
    if (!camera) return;
    engine::Object& eye = camera->object();
    engine::Quat look = engine::Quat::lookRotation(eye.forward(), eye.up());
    // An axis switched off gets angle 0: a camera at (10, 20, 0) with BillboardX off gives (0, 20,
    // 0).
    if (!BillboardX || !BillboardY || !BillboardZ) {
        engine::Vec3 e = look.eulerAngles();
        look = engine::Quat::euler({BillboardX ? e.x : 0, BillboardY ? e.y : 0, BillboardZ ? e.z : 0});
    }
    object().setRotation(look);
    // Going back to the start position first keeps the offset from adding up frame after frame.
    // The rotation must already be set, because forward() depends on it.
    object().setLocalPosition(localStartPosition);
    object().translate(object().forward() * OffsetToCamera);
}

}  // namespace game
