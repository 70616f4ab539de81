/*
 * Lays a customer's products out in slots and bags them one tap at a time. Jumper parents each
 * product to a slot and counts it in total; a tap then runs Token, which sends the slot to the bag
 * and starts the wait routine. That routine destroys the product, puts the slot back, hides it and
 * calls Add on the slot's parent, so a slot must sit directly under the checkout's object. Add
 * completes the bag once current reaches total.
 */
#include "game/customers/food_checkout.h"

#include "engine/core/world.h"
#include "engine/render/shape.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/customers/animal_checkout.h"

namespace game {

void FoodCheckOutSystem::Jumper(const std::vector<engine::Handle<ItemIDs>>& t) {
    auto& tweens = world().service<engine::Tweens>();
    for (size_t i = 0; i < t.size(); ++i) {
        ItemIDs* product = t[i].get();
        engine::Object* slot = i < pos.size() ? pos[i].get() : nullptr;
        // A product that is gone still uses up its index: for {A, gone, C}, C goes to slot 2 and
        // total ends at 2.
        if (!product) continue;
        if (!slot) {
            world().log().error("the food checkout has no slot " + std::to_string(i) + " for '" +
                                product->Name + "'");
            continue;
        }
        slot->setActive(true);
        engine::Object& item = product->object();
        item.setParent(slot);
        auto* outline = item.get<engine::Outline>();
        if (!outline) outline = &item.add<engine::Outline>();
        outline->outlineColor = engine::Color::green();
        outline->quality = engine::OutlineQuality::High;
        outline->setEnabled(true);
        item.setActive(true);
        tweens.jump(item, slot->position(), kJumpPower, 1, kJumpSeconds);
        tweens.rotate(item, slot->rotation(), kJumpSeconds);
        tweens.scale(item, kLaidScale, kJumpSeconds);
        // Counts only products that got a slot, since Add waits for one bagging per count. Three
        // products on two slots give a total of 2.
        ++total;
    }
}

void FoodCheckOutSystem::Add() {
    ++current;
    // With three products laid out, the first two calls stop here and the third goes on. Both
    // counters return to zero because Jumper adds to total instead of setting it.
    if (current != total) return;
    total = current = 0;
    if (auto* box = get<ItemBox>()) {
        box->BagIn();
    } else {
        world().log().error("the food checkout '" + object().name() + "' has no ItemBox to complete the bag");
    }
}

void Dubba::awake() {
    OriginalPos = object().localPosition();
    OrginalRot = object().localRotation();
}

void Dubba::Token() {
    if (bagging) return;
    engine::Object* bag = bag_pos.get();
    if (!bag) {
        world().log().error("the food slot '" + object().name() + "' has no bag_pos");
        return;
    }
    bagging = true;
    playClickSound(world(), 3);
    // The slot itself jumps, and the product rides along as its child.
    DoJump(bag->position(), kBagJumpPower, bag->rotation());
    startRoutine("wait", wait());
}

void Dubba::DoJump(engine::Vec3 jumpTarget, float jumpPower, engine::Quat rotation) {
    playClickSound(world(), 3);
    auto& tweens = world().service<engine::Tweens>();
    tweens.jump(object(), jumpTarget, jumpPower, 1, kBagJumpSeconds).setEase(engine::Ease::OutQuad);
    tweens.rotate(object(), rotation, kBagJumpSeconds);
}

engine::Routine Dubba::wait() {
    // The 0.6 s outlast the 0.5 s jump, so the tweens have finished before the slot's pose is
    // restored below.
    co_await engine::Wait{kBagSeconds};
    bagging = false;
    object().setLocalPosition(OriginalPos);
    object().setLocalRotation(OrginalRot);
    for (engine::Object* child : object().children())
        if (child->get<ItemIDs>()) {
            world().destroy(*child);
            break;
        }
    auto* checkout = object().parent() ? object().parent()->get<FoodCheckOutSystem>() : nullptr;
    // Hidden last: hiding the slot ends this routine once it returns.
    object().setActive(false);
    if (checkout) {
        checkout->Add();
    } else {
        world().log().error("the food slot '" + object().name() + "' is not on a food checkout");
    }
}

}  // namespace game
