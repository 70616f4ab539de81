#pragma once
// The food checkout on the counter: the customer's food products jump from its hand to numbered
// slots, and each tap on a slot drops its product into the bag. When the last one is in, the customer
// pays.
#include <vector>

#include "engine/core/component.h"
#include "game/stocking/item_ids.h"

namespace game {

class FoodCheckOutSystem : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> pos;  ///< the slots, each with a Dubba
    int total = 0;                                    ///< products laid out
    int current = 0;                                  ///< products bagged

    ENGINE_INSPECT(FoodCheckOutSystem, pos, total, current)
    ENGINE_METHODS(FoodCheckOutSystem, Add)

    /// Lays the products out, one per slot, in order.
    void Jumper(const std::vector<engine::Handle<ItemIDs>>& t);
    /// One product reached the bag; the last one completes the bag.
    void Add();

    static constexpr float kJumpPower = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kLaidScale = 1.5f;
};

/// One food slot on the counter, tagged "Foody": a tap bags the product it holds.
class Dubba : public engine::Component {
public:
    engine::Handle<engine::Object> bag_pos;  ///< the bag opening
    engine::Vec3 OriginalPos;                ///< local pose when created
    engine::Quat OrginalRot;

    ENGINE_INSPECT(Dubba, bag_pos, OriginalPos, OrginalRot, bagging)
    ENGINE_METHODS(Dubba, Token)

    /// The player tapped the slot. A tap while its product is on the way to the bag is ignored.
    void Token();
    void DoJump(engine::Vec3 jumpTarget, float jumpPower, engine::Quat rotation);

    static constexpr float kBagJumpPower = 1;
    static constexpr float kBagJumpSeconds = 0.5f;
    static constexpr float kBagSeconds = 0.6f;  ///< from the tap until the product counts as bagged

protected:
    void awake() override;
    /// Hidden half-way (the next customer's set-up): the next tap counts again.
    void onDisable() override { bagging = false; }

private:
    engine::Routine wait();
    bool bagging = false;
};

}  // namespace game
