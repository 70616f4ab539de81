#pragma once
// Racks: the stock interface customers use (ItemsInStock), the rack with its slots, door and saved
// record (ItemsAvailable), and the registry of racks in use (AvailableSpace).
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "game/core/game_manager.h"

namespace game {

class PriceSetter;

/// What every rack offers to customers.
class ItemsInStock : public engine::Component {
public:
    std::string Tag = "Food";  ///< the kind of rack: "Food", "Dog", "Bird", "Fish", "Reptile"
    std::vector<engine::Handle<engine::Object>> items;  ///< units on the rack, in order of arrival
    engine::Handle<engine::Object> purchasePos;         ///< where a customer stands

    ENGINE_INSPECT(ItemsInStock, Tag, items, purchasePos)
    ENGINE_METHODS(ItemsInStock, CheckAndGive, AvailabilityChecker)

    /// Takes the unit that arrived last; null when there is none.
    virtual engine::Object* CheckAndGive() { return nullptr; }
    bool AvailabilityChecker() const;
};

class ItemsAvailable : public ItemsInStock {
public:
    engine::Handle<engine::Animator> doorAnim;  ///< states "open" and "close"
    bool open = false;                          ///< accepts units; for a rack with a door, the door is open
    bool check = false;                         ///< has a door that DoorCheck may move
    std::vector<engine::Handle<engine::Object>> Pos_list;  ///< the slots, in hierarchy order
    int Max_Spaces = 0;
    int occupied = 0;   ///< units on the rack; the next unit goes to slot `occupied`
    int Mainindex = 0;  ///< tells apart racks whose objects share a name
    std::string ItemName{"NO"};
    bool full = false;

    ENGINE_INSPECT(ItemsAvailable, Tag, items, purchasePos, doorAnim, open, check, Pos_list, Max_Spaces,
                   occupied, Mainindex, ItemName, full)
    ENGINE_METHODS(ItemsAvailable, CheckAndGive, AvailabilityChecker, Provide, DoorCheck, CheckAvailability,
                   DestinedLocation, LoadAnimals)

    engine::Object* CheckAndGive() override;
    /// Records the unit and returns its slot; null when the rack is full.
    engine::Object* Provide(engine::Object& unit);
    /// Opens or closes the door; an opened door closes by itself after kDoorSeconds.
    void DoorCheck();
    engine::Object* CheckAvailability();
    engine::Object* DestinedLocation() { return &object(); }
    /// Puts the saved units back into their slots.
    void LoadAnimals();

    /// Key prefix of the saved record: Mainindex followed by the object's name.
    std::string recordPrefix() const;

    static constexpr int kTrailingParts = 3;  ///< last descendants of a rack that are not slots
    static constexpr float kDoorSeconds = 5;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void save();
    PriceSetter* label() const;
    engine::Routine CloseDoorLater();

    std::vector<engine::Handle<engine::Object>> Positions;
    std::optional<GameManager::ItemData> ID;
};

/// The racks customers may go to. Each rack adds itself whenever it is enabled (so twice if enabled
/// twice); entries are never removed.
class AvailableSpace : public engine::Component {
public:
    inline static engine::Handle<AvailableSpace> instance;
    std::vector<engine::Handle<engine::Object>> ActiveStands;

    ENGINE_INSPECT(AvailableSpace, ActiveStands)

protected:
    void awake() override { instance = engine::handleOf(*this); }
};

}  // namespace game
