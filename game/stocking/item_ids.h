#pragma once
// One product unit: a pet or a food pack that sits in a crate, on a rack slot or in a customer's hand.
#include <string>

#include "engine/core/component.h"

namespace game {

class ItemIDs : public engine::Component {
public:
    enum class ItemCategory { Food = 0, Animal = 1 };

    bool bowl = false;
    ItemCategory Category = ItemCategory::Food;
    std::string Name;
    std::string iD;  ///< a saved-state key deleted when the unit goes into a customer's hand
    std::string placesmentID;

    ENGINE_INSPECT(ItemIDs, bowl, Category, Name, iD, placesmentID, allow)
    ENGINE_METHODS(ItemIDs, MoveToHand)

    /// Hops along one arc of height jumpPower onto target in 0.5 s, turning to rotation meanwhile.
    void DoJump(engine::Vec3 target, float jumpPower, engine::Quat rotation);
    /// Flies into the hand, shrinking, and is put away there.
    void MoveToHand(engine::Object& hand);

    static constexpr float kJumpSeconds = 0.5f;

protected:
    void update() override;

private:
    engine::Handle<engine::Object> destination;
    bool allow = false;
};

}  // namespace game
