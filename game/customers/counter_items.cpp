/*
 * Moves goods over the counter in two separate ways. A garment's events show it, make it tappable,
 * tap it and at last bag it, and the bagging tells CounterManager to go on to payment. LerpyBoy
 * instead moves a borrowed object: Lerp stores the object and the hop point, and update walks both
 * legs frame by frame until it snaps home.
 */
#include "game/customers/counter_items.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "game/core/sound_manager.h"
#include "game/customers/counter_manager.h"

namespace game {

void CheckOutShirtManager::start() {
    if (auto* a = get<engine::Animator>()) anim = engine::Handle<engine::Animator>(*a);
}

void CheckOutShirtManager::ShirtToCounter() { object().setActive(true); }

void CheckOutShirtManager::switchParts(bool on) {
    if (auto* outline = get<engine::Outline>()) outline->setEnabled(on);
    if (auto* box = get<engine::Collider>()) box->setEnabled(on);
}

void CheckOutShirtManager::EnableColl() { switchParts(true); }

void CheckOutShirtManager::Token() {
    switchParts(false);
    if (engine::Animator* a = anim.get()) a->play("In");
}

void CheckOutShirtManager::Beep() { playNamedSound(world(), "beep"); }

void CheckOutShirtManager::InBag() {
    if (CounterManager* counter = CounterManager::Instance.get()) counter->AddShirtCounter();
    object().setLocalScale(engine::Vec3::zero());
    object().setActive(false);
}

// The hop point is stored as a position, so moving hop later changes nothing. A call during a hop
// starts over with the new object.
void LerpyBoy::Lerp(engine::Object& T, engine::Object& hop) {
    hoy = hop.position();
    T.setParent(&object());
    shirt = T;
    allowmove = false;
    hopping = true;
}

void LerpyBoy::update() {
    engine::Object* moved = shirt.get();
    if (!hopping || !moved) return;
    // A frame of 0.02 s covers 15 * 0.02 = 0.3 of the remaining way. Without the clamp, a frame
    // longer than 1/15 s would overshoot.
    float step = std::clamp(kSpeed * world().time().deltaTime, 0.f, 1.f);
    if (!allowmove) {
        moved->setPosition(engine::lerp(moved->position(), hoy, step));
        if (engine::distance(moved->position(), hoy) < kSnap) allowmove = true;
        return;
    }
    moved->setPosition(engine::lerp(moved->position(), object().position(), step));
    moved->setRotation(engine::slerp(moved->rotation(), object().rotation(), step));
    if (engine::distance(moved->position(), object().position()) < kSnap) {
        moved->setPosition(object().position());
        moved->setRotation(object().rotation());
        hopping = allowmove = false;
    }
}

}  // namespace game
