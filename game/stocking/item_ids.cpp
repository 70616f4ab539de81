/*
 * Moves a product unit in two ways: a timed hop onto a target, run by tweens, and a flight into a
 * hand, run frame by frame in update until the unit is close enough to be switched off.
 */
#include "game/stocking/item_ids.h"

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"

namespace game {

void ItemIDs::DoJump(engine::Vec3 target, float jumpPower, engine::Quat rotation) {
    playClickSound(world(), 3);
    auto& tweens = world().service<engine::Tweens>();
    tweens.rotate(object(), rotation, kJumpSeconds);
    tweens.jump(object(), target, jumpPower, 1, kJumpSeconds).setEase(engine::Ease::OutQuad);
}

void ItemIDs::MoveToHand(engine::Object& hand) {
    world().service<engine::Store>().erase(iD);
    object().setParent(&hand);
    destination = hand;
    allow = true;
}

void ItemIDs::update() {
    if (!allow) return;
    engine::Object* hand = destination.get();
    if (!hand) {
        allow = false;
        return;
    }
    float dt = world().time().deltaTime;
    // Each frame covers a share of what is left, so a moving hand is followed: at dt 0.02 the unit
    // closes 20% of the distance and loses 14% of its scale.
    object().setPosition(engine::lerp(object().position(), hand->position(), dt * 10));
    object().setLocalScale(engine::lerp(object().localScale(), engine::Vec3::zero(), dt * 7));
    // The steps shrink with the distance, so a threshold ends the flight rather than an exact
    // arrival.
    if (engine::distance(object().position(), hand->position()) < 0.1f) {
        allow = false;
        object().setActive(false);
        // Full size is restored once the unit is hidden, ready for it to be shown again.
        object().setLocalScale(engine::Vec3::one());
        object().setPosition(hand->position());
    }
}

}  // namespace game
