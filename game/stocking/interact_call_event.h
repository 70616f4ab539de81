#pragma once
// A category check for interactable objects: whether the catalog's record of the object named by the
// game controller (nameOfCurrentObject) belongs to this object's category, and a call list to run.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class InteractCallEvent : public engine::Component {
public:
    enum class ItemCategory {
        Cat = 0,
        Food = 1,
        Dog = 2,
        FarmAnimal = 3,
        Reptile = 4,
        Fish = 5,
        CageRack = 6,
        WoodenCage = 7,
        TableRack = 8,
        ReptileCage = 9,
        MetalCage = 10,
        FoodRack = 11,
        Aquarium = 12,
        AquariumCurve = 13,
    };

    ItemCategory category = ItemCategory::Cat;
    ItemCategory category2 = ItemCategory::Cat;  ///< kept for the scene; the check reads `category`
    engine::Event<> interactEvent;

    ENGINE_INSPECT(InteractCallEvent, category, category2)
    ENGINE_METHODS(InteractCallEvent, InteractCheck, InteractCall)

    /// The catalog record whose placed object is named nameOfCurrentObject has this category: its
    /// category text, blanks removed, is the category's whole name. No such record: false.
    bool InteractCheck();
    void InteractCall() { interactEvent.invoke(); }

    /// The category's name, as the catalog's category texts spell it ("" for a value out of range).
    static std::string_view name(ItemCategory category);
};

}  // namespace game
