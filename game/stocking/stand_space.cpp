/*
 * Tracks whether each stand space is taken and probes what a stand being placed overlaps. For a
 * space, the store holds the lasting flag and `purchased` mirrors it; Check() reads the flag at
 * start and again after a purchase, so both cases show the stand through the same code.
 */
#include "game/stocking/stand_space.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"

namespace game {

// The flag hangs on the object's name: spaces with equal names would share it, and a renamed space
// starts again as free.
std::string Available::key() const { return keys::join(object().name(), keys::placed); }

void Available::setCollider(bool on) {
    if (auto* box = get<engine::BoxCollider>()) {
        box->setEnabled(on);
    } else {
        world().log().error("stand space '" + object().name() + "' has no BoxCollider");
    }
}

void Available::setChild(int index, bool on) {
    if (engine::Object* c = object().child(index)) {
        c->setActive(on);
    } else {
        world().log().error("stand space '" + object().name() + "' has no child " + std::to_string(index));
    }
}

void Available::OnAttention() {
    if (purchased) return;
    setChild(1, true);
    setCollider(true);
}

void Available::JustAvoidLeave() {
    setChild(1, false);
    setCollider(false);
}

void Available::Purchased() {
    // The flag must be written before Check(), which reads it back to show the stand and set
    // `purchased`.
    world().service<engine::Store>().setInt(key(), 1);
    setChild(1, false);
    Check();
}

void Available::Check() {
    auto& store = world().service<engine::Store>();
    if (store.has(key())) {
        if (store.getInt(key()) == 1) {
            setCollider(false);
            setChild(0, true);
            purchased = true;
        }
    } else {
        // A space seen for the first time gets an explicit 0, so later checks find the key.
        store.setInt(key(), 0);
        purchased = false;
    }
}

void StandCollisionDetection::fixedUpdate() {
    engine::Object& o = object();
    auto hits = world().service<engine::PhysicsWorld>().overlapBox(o.position(), o.localScale() * 0.5f);
    for (engine::Object* hit : hits) {
        // One hit with another tag settles the result, and the remaining hits are not looked at.
        if (!hit->compareTag(Tag)) {
            green = false;
            return;
        }
        green = true;
    }
}

}  // namespace game
