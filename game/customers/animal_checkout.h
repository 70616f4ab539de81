#pragma once
// The animal checkout on the counter: a display model of the bought animal (with the fish bowl for the
// animals that need one), tapped once to go into the bag; and the bag-in behaviour shared by the
// display models and the food checkout.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "game/stocking/item_ids.h"

namespace game {

class AnimalCheckoutSystem : public engine::Component {
public:
    std::vector<engine::Handle<ItemIDs>> Animals;  ///< one display model per animal product
    engine::Handle<engine::Object> fishbowl;

    ENGINE_INSPECT(AnimalCheckoutSystem, Animals, fishbowl)
    ENGINE_METHODS(AnimalCheckoutSystem, DisableAll, AnimalOn, display)

    /// Hides every display model and the bowl.
    void DisableAll();
    /// Shows the first display model of that name, with the bowl when it needs one. False, with an
    /// error logged, when there is none.
    bool AnimalOn(const std::string& name);
    /// The display model of that name, or null.
    ItemIDs* display(const std::string& name) const;
};

/// A counter item that is tapped into the bag: each animal display model (tagged "Cloth") and the food
/// checkout itself, whose bag completes when its last slot is bagged.
class ItemBox : public engine::Component {
public:
    engine::Vec3 OriginalPos;  ///< local pose when created
    engine::Quat OrginalRot;
    engine::Handle<engine::Object> bag_pos;
    engine::Handle<engine::Animator> anim;  ///< states "Scale" (appearing) and "foodin" (going in)

    ENGINE_INSPECT(ItemBox, OriginalPos, OrginalRot, bag_pos, anim, bagging)
    ENGINE_METHODS(ItemBox, Token, BagIn, Deactive, Beep)

    /// The player tapped the item. A tap while it is on the way to the bag is ignored.
    void Token();
    void DoJump(engine::Vec3 jumpTarget, float jumpPower, engine::Quat rotation);
    /// The bag is complete: the customer at the counter pays.
    void BagIn();
    void Deactive();
    void Beep() {}

    static constexpr float kBagJumpPower = 1;
    static constexpr float kBagJumpSeconds = 0.5f;
    static constexpr float kBagSeconds = 0.6f;

protected:
    void awake() override;
    void onEnable() override;
    /// Hidden half-way (the next customer's set-up): the next tap counts again.
    void onDisable() override { bagging = false; }

private:
    engine::Routine wait();
    bool bagging = false;
};

}  // namespace game
