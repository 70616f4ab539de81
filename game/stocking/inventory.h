#pragma once
// The hand inventory: the player holds one item of the item database at a time (such as the garbage
// item the bin takes), shown at the hold point of its hand pose, and drops it with the drop button.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/ui/widgets.h"
#include "game/core/player_controller.h"

namespace game {

/// One item the hand can hold.
struct Database {
    std::string name;
    int id = 0;
    engine::Template itemPrefab;
    int handPosID = 0;  ///< index into Inventory.handsPos
    ENGINE_RECORD(name, id, itemPrefab, handPosID)
};

class ItemsDatabase : public engine::Component {
public:
    std::vector<Database> Items;
    ENGINE_INSPECT(ItemsDatabase, Items)
};

/// An item lying in the world.
class Item : public engine::Component {
public:
    int itemID = 0;
    std::string itemName;
    engine::SoundClip pickupSound, dropSound;
    ENGINE_INSPECT(Item, itemID, itemName, pickupSound, dropSound)
};

/// Whether an interactable shows its button and its message.
class interactObjsMessage : public engine::Component {
public:
    bool isShowButton = false;
    bool isMessageShow = false;
    std::string customMessage;
    ENGINE_INSPECT(interactObjsMessage, isShowButton, isMessageShow, customMessage)
};

class Inventory : public engine::Component, public DropsItem {
public:
    inline static engine::Handle<Inventory> instance;

    std::vector<engine::Handle<engine::Object>> handsPos;  ///< hold points, one per hand pose
    engine::Handle<ItemsDatabase> database;
    int CurrentItemID = -1;  ///< -1 while the hand is empty
    engine::Handle<engine::Object> CurrentItem;
    int itemCameraLayerID = 0;                  ///< the layer of a held item
    int itemLayerID = 0;                        ///< the layer of an item lying in the world
    engine::Handle<engine::Button> DropButton;  ///< shown while something is held

    ENGINE_INSPECT(Inventory, handsPos, database, CurrentItemID, CurrentItem, itemCameraLayerID, itemLayerID,
                   DropButton, currentHandPos)
    ENGINE_METHODS(Inventory, AddItem, DropItem, RemoveItem, PlayItemAnim, FindFootPrint)

    /// Takes the item into the hand, dropping what it held first. An id the database does not list,
    /// or one whose hold point is missing, is an error and changes nothing.
    void AddItem(int ID, engine::Object& ItemGO);
    void DropItem() override;
    /// Destroys the held item (the footprints' messages show again, as after a drop).
    void RemoveItem();
    void PlayItemAnim(const std::string& animName);
    /// Shows or hides the interaction messages of every footprint.
    void FindFootPrint(bool state);

    static constexpr int kFootprintItem = 6;

protected:
    void awake() override;

private:
    const Database* record(int id) const;
    void showDropButton(bool on);
    int currentHandPos = 0;
};

}  // namespace game
