/*
 * Moves one item at a time between the world and the player's hand. Taking an item looks up its
 * database entry, parents it to the hold point of its pose and makes its body kinematic; dropping
 * undoes this, and removing destroys the item instead. CurrentItem and CurrentItemID change
 * together, and the drop button follows them. While the footprint item is held, the footprints'
 * messages are hidden.
 */
#include "game/stocking/inventory.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace game {

namespace {
// An object without a rigid body is left as it is.
void setKinematic(engine::Object& o, bool kinematic) {
    if (auto* body = o.get<engine::RigidBody>()) {
        body->isKinematic = kinematic;
        body->refresh();
    }
}
}  // namespace

void Inventory::awake() {
    instance = engine::handleOf(*this);
    showDropButton(false);
    CurrentItemID = -1;
}

void Inventory::showDropButton(bool on) {
    if (engine::Button* b = DropButton.get()) b->object().setActive(on);
}

const Database* Inventory::record(int id) const {
    if (ItemsDatabase* db = database.get())
        for (const Database& d : db->Items)
            if (d.id == id) return &d;
    return nullptr;
}

void Inventory::AddItem(int ID, engine::Object& ItemGO) {
    // Checked before anything changes: a refused item leaves the held one in the hand.
    const Database* entry = record(ID);
    if (!entry) {
        world().log().error("the item database does not list item id " + std::to_string(ID));
        return;
    }
    int pose = entry->handPosID;
    if (pose < 0 || pose >= static_cast<int>(handsPos.size()) || !handsPos[static_cast<size_t>(pose)]) {
        world().log().error("the item database has no hold point " + std::to_string(pose) + " for item id " +
                            std::to_string(ID));
        return;
    }
    // Must come before the new id and handle are stored, since DropItem reads both to know what it
    // releases.
    if (CurrentItem) DropItem();
    CurrentItemID = ID;
    CurrentItem = ItemGO;
    setKinematic(ItemGO, true);
    currentHandPos = pose;
    engine::Object& hold = *handsPos[static_cast<size_t>(pose)];
    // Parented first, so that the zero local position below means the hold point itself.
    ItemGO.setParent(&hold);
    ItemGO.setLocalPosition(engine::Vec3::zero());
    ItemGO.setRotation(hold.rotation());
    ItemGO.setLayer(itemCameraLayerID);
    showDropButton(true);
    if (ID == kFootprintItem) FindFootPrint(false);
}

void Inventory::DropItem() {
    engine::Object* item = CurrentItem.get();
    if (!item) return;
    // Has to run before CurrentItemID is reset below, or the test could not recognise the
    // footprint item.
    if (CurrentItemID == kFootprintItem) FindFootPrint(true);
    if (auto* it = item->get<Item>(); it && it->dropSound) {
        if (auto* source = get<engine::AudioSource>()) {
            source->playOneShot(it->dropSound);
        } else {
            // With no AudioSource on this object, the drop sound is handed to the audio service
            // instead.
            world().service<engine::Audio>().record({it->dropSound.name, 1, true, false});
        }
    }
    item->setLayer(itemLayerID);
    CurrentItemID = -1;
    // Unparented before physics takes over again, so the body no longer follows the hand.
    item->setParent(nullptr);
    setKinematic(*item, false);
    showDropButton(false);
    CurrentItem.reset();
}

void Inventory::RemoveItem() {
    engine::Object* item = CurrentItem.get();
    if (!item) return;
    if (CurrentItemID == kFootprintItem) FindFootPrint(true);  // as a drop does
    world().destroy(*item);
    CurrentItemID = -1;
    showDropButton(false);
    CurrentItem.reset();
}

void Inventory::PlayItemAnim(const std::string& animName) {
    // The animation belongs to the hold point, not to the item. The index keeps its last value
    // after a drop, so the last used hold point still answers with an empty hand.
    if (currentHandPos < 0 || currentHandPos >= static_cast<int>(handsPos.size())) return;
    engine::Object* hold = handsPos[static_cast<size_t>(currentHandPos)].get();
    if (auto* anim = hold ? hold->get<engine::Animator>() : nullptr) anim->play(animName);
}

void Inventory::FindFootPrint(bool state) {
    world().forEachObject([state](engine::Object& o) {
        // Footprints are found by their exact object name, so renaming their prefab would cut them
        // off from this switch.
        if (o.name() != "Dirty FootPrint(Clone)") return;
        if (auto* message = o.get<interactObjsMessage>()) message->isMessageShow = state;
    });
}

}  // namespace game
