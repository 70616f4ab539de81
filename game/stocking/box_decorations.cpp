/*
 * Gives a carton a random name and flies a shirt onto its place in a box. PlayToBox picks the
 * place and starts the clip, MoveToBox releases the flight, and update carries it out frame by
 * frame until the shirt becomes a child of the place. PlayToBox has to come before MoveToBox,
 * because a flight without a destination ends on its first update.
 */
#include "game/stocking/box_decorations.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/stocking/box_description.h"

namespace game {

// The empty check comes first because there is no index below 0 to pick.
void CartonBox::start() {
    if (names.empty()) {
        world().log().warning("No names provided in the array.");
        return;
    }
    const std::string& pick =
        names[static_cast<size_t>(world().random().indexBelow(static_cast<int>(names.size())))];
    if (engine::Text* t = NameText.get()) t->text = pick;
}

void ShirtScript::PlayToBox(BoxDescription& target, int place) {
    box = target;
    index = place;
    const UnitList& units = *target.clothes;
    if (place < 0 || place >= static_cast<int>(units.size()) || !units[static_cast<size_t>(place)]) {
        world().log().error("box '" + target.object().name() + "' has no unit place " +
                            std::to_string(place));
        return;
    }
    destination = &units[static_cast<size_t>(place)]->object();
    if (engine::Animator* a = anim.get()) a->play("ShirtBox");
}

void ShirtScript::MoveToBox() {
    if (engine::Animator* a = anim.get()) a->setEnabled(false);
    movetobox = true;
}

void ShirtScript::update() {
    if (!movetobox) return;
    engine::Object* target = destination.get();
    if (!target) {
        movetobox = false;
        return;
    }
    // At speed 30 and a 0.02 s frame t is 0.6, so a gap of 1 shrinks to 0.4, 0.16 and 0.064, and
    // the shirt lands on the third frame.
    float t = engine::clamp01(speed * world().time().deltaTime);
    engine::Object& o = object();
    o.setPosition(engine::lerp(o.position(), target->position(), t));
    o.setRotation(engine::slerp(o.rotation(), target->rotation(), t));
    if (engine::distance(o.position(), target->position()) >= 0.1f) return;
    movetobox = false;
    o.setPosition(target->position());
    o.setRotation(target->rotation());
    o.setParent(target);
    if (index != kLastPlace) return;
    if (BoxDescription* b = box.get()) {
        if (auto* collider = b->object().get<engine::BoxCollider>()) collider->setEnabled(true);
        if (auto* body = b->object().get<engine::RigidBody>()) {
            body->isKinematic = false;
            body->refresh();
        }
    }
}

}  // namespace game
