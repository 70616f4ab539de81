#pragma once
// A customer: walks on its navigation agent to a rack, faces it, takes products, reserves a place in
// the checkout line, moves up to the counter, pays by cash or card and walks out to a street end.
// The logic is a set of phase flags tested every frame, plus calls from the line, the counter and
// its pick animation ("PickClothes" when grabbing, "Picked_CheckOutQueue" at the end).
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/nav/nav_agent.h"
#include "game/customers/checkout_ports.h"
#include "game/stocking/item_ids.h"
#include "game/stocking/items_available.h"

namespace game {

class CustomerManager;
class CustomerCounter;

class CustomerAI : public engine::Component,
                   public engine::AnimationMessageReceiver,
                   public CheckoutCustomer {
public:
    engine::Handle<engine::Object> DirtSpawnPos;  ///< where a footprint is left
    engine::Handle<engine::Object> JetBox;        ///< pet carrier, held after buying an animal
    engine::Handle<engine::Object> Cart;          ///< basket, held after buying anything else
    engine::Handle<engine::AudioSource> audio;
    engine::SoundClip Thankyou;
    float threshold = 2;  ///< degrees of facing tolerance at the rack
    bool Ending = false;  ///< set: the end of the pick does not send the customer to the line
    std::vector<engine::Handle<ItemIDs>> PurchasedItems;
    bool allowed = false;   ///< walking from "Queue1" to the counter
    bool LerpCash = false;  ///< the handed-over cash flies to the counter
    engine::Handle<engine::Object> Happy, Angry;
    int clothes_purchased = 0;
    engine::Handle<engine::Object> LerpMoneyPos;  ///< where handed-over cash flies to
    engine::Handle<engine::Object> Cash, Card;    ///< tagged "Cash" and "Card"
    engine::Handle<engine::Object> RightHand_Pos;
    engine::Handle<engine::Object> queue;  ///< the reserved place
    float accuracy = 3;                    ///< arrival radius of every destination (metres)
    engine::Handle<engine::Object> end;    ///< the street end where the customer is removed
    engine::Handle<engine::Object> Destination;
    engine::Handle<engine::NavAgent> agent;
    engine::Handle<engine::Animator> anim;
    engine::Handle<ItemsInStock> shelf;
    float amountToPay = 0;
    bool yes = true;                 ///< the footprint chance is still to be rolled
    bool standdistance = false;      ///< walking to the rack
    bool rot = false;                ///< turning to the rack
    bool End = false;                ///< walking out
    bool activeDestination = false;  ///< walking to the reserved place

    ENGINE_INSPECT(CustomerAI, DirtSpawnPos, JetBox, Cart, audio, Thankyou, threshold, Ending, PurchasedItems,
                   allowed, LerpCash, Happy, Angry, clothes_purchased, LerpMoneyPos, Cash, Card,
                   RightHand_Pos, queue, accuracy, end, Destination, agent, anim, shelf, amountToPay, yes,
                   standdistance, rot, End, activeDestination, picked_, handedOver_, paid_, leaving_)
    ENGINE_METHODS(CustomerAI, SettingDestination, PickClothes, Move, Pay, LerpMoneyToDesk, Animate)

    /// Walks to the rack on `trans`.
    void SettingDestination(engine::Object& trans);
    /// The line moved up: walk to the place `trans`.
    void Picked_CheckOutQueue(engine::Object& trans);
    /// End of the pick: walk to the reserved place.
    void Picked_CheckOutQueue();
    /// Grabbing: the products fly into the hand.
    void PickClothes();
    /// Takes products from the rack faced.
    void Move();
    /// Holds out cash or card; once per customer.
    void Pay();
    /// The player took the cash.
    void LerpMoneyToDesk() override;
    engine::Animator* customerAnimator() override { return anim.get(); }
    /// Leaves angry (the argument is not used).
    void CustomerEndMove(int hi);
    /// Leaves after paying.
    void CustomerEndMove();
    void Animate(const std::string& str, bool action);

    bool onAnimationMessage(std::string_view message) override;

    /// Seconds a walking customer may make no headway before it gives up and leaves.
    static constexpr float kStuckSeconds = 20;
    static constexpr float kStuckDistance = 0.3f;
    static constexpr float kCashSnap = 0.1f;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void walkToRack();
    void turnToRack();
    void walkToPlace();
    void walkToCounter();
    void walkOut();
    void flyCash();
    /// Products go on the counter, once, when "Queue1" is reached after the pick.
    void handOver();
    void rollFootprint();
    /// Stands still at `spot`, facing its rotation.
    void standAt(const engine::Object& spot);
    void sendTo(engine::Object& spot);
    bool near(const engine::Object& spot) const;
    /// A walking customer that has made no headway for kStuckSeconds leaves; one whose rack, place or
    /// counter is gone leaves at once.
    void checkStuck();
    bool lostItsWay();
    /// Whether every product about to be taken can be sold (price record, and display model for pets).
    bool canSell(const std::vector<engine::Object*>& products);
    void leave(bool angry);
    CustomerCounter* counter() const;
    engine::Routine Delaying();

    bool picked_ = false;      // the pick animation has ended
    bool handedOver_ = false;  // the products were put on the counter
    bool paid_ = false;        // cash or card was held out
    bool leaving_ = false;
    bool cashSetUp_ = false;  // the counter's payment set-up ran for this sale
    bool holdsPlace_ = false;
    mutable engine::Handle<engine::Component> desk_;  // the counter, once found
    engine::Vec3 sentTo_;                             // where the agent was last sent
    engine::Vec3 stuckFrom_;
    float stuckFor_ = 0;
};

}  // namespace game
