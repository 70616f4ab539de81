/*
 * Shows the bought animal on the counter and carries a tapped item into the bag. AnimalOn
 * activates a model found by name and does not hide the others, so DisableAll has to come first
 * when the model changes. A tap enters at ItemBox::Token, which starts the tweens and a timed
 * routine; that routine resets and hides the item, then reports to the CounterManager.
 */
#include "game/customers/animal_checkout.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/customers/counter_manager.h"

namespace game {

void AnimalCheckoutSystem::DisableAll() {
    for (const auto& a : Animals)
        if (a) a->object().setActive(false);
    if (fishbowl) fishbowl->setActive(false);
}

ItemIDs* AnimalCheckoutSystem::display(const std::string& name) const {
    // Empty handles are skipped, and the first match wins when names repeat.
    for (const auto& a : Animals)
        if (a && a->Name == name) return a.get();
    return nullptr;
}

bool AnimalCheckoutSystem::AnimalOn(const std::string& name) {
    ItemIDs* model = display(name);
    if (!model) {
        world().log().error("the animal checkout has no display model named '" + name + "'");
        return false;
    }
    model->object().setActive(true);
    if (model->bowl && fishbowl) fishbowl->setActive(true);
    return true;
}

void ItemBox::awake() {
    // Taken before any jump, so that wait can put the item back for its next use.
    OriginalPos = object().localPosition();
    OrginalRot = object().localRotation();
}

void ItemBox::onEnable() {
    if (engine::Animator* a = anim.get()) a->play("Scale");
}

void ItemBox::Token() {
    if (bagging) return;
    engine::Object* bag = bag_pos.get();
    if (!bag) {
        world().log().error("the counter item '" + object().name() + "' has no bag_pos");
        return;
    }
    // Set only once a bag is known to exist, so a refused tap does not block later ones.
    bagging = true;
    playClickSound(world(), 3);
    if (engine::Animator* a = anim.get()) a->play("foodin");
    DoJump(bag->position(), kBagJumpPower, bag->rotation());
    startRoutine("wait", wait());
}

void ItemBox::DoJump(engine::Vec3 jumpTarget, float jumpPower, engine::Quat rotation) {
    auto& tweens = world().service<engine::Tweens>();
    tweens.jump(object(), jumpTarget, jumpPower, 1, kBagJumpSeconds).setEase(engine::Ease::OutQuad);
    tweens.rotate(object(), rotation, kBagJumpSeconds);
}

engine::Routine ItemBox::wait() {
    // At 0.6 seconds this outlasts the 0.5 second tweens, which would otherwise still be moving
    // the item while its pose is restored.
    co_await engine::Wait{kBagSeconds};
    bagging = false;
    object().setLocalPosition(OriginalPos);
    object().setLocalRotation(OrginalRot);
    // Hidden before the bag completes: hiding ends this routine once it returns.
    object().setActive(false);
    BagIn();
}

void ItemBox::BagIn() {
    if (CounterManager* counter = CounterManager::Instance.get()) {
        counter->AddShirtCounter();
    } else {
        world().log().error("no counter to take the bag of '" + object().name() + "'");
    }
}

void ItemBox::Deactive() { object().setActive(false); }

}  // namespace game
