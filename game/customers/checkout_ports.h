#pragma once
// What the counter asks of the checkout queue and of the customer being served. QueueManagmentSystem
// and CustomerAI implement these next to engine::Component, so the counter is built and tested
// without the whole customer behaviour.
#include "engine/animation/animator.h"

namespace game {

class CheckoutQueue {
public:
    virtual ~CheckoutQueue() = default;
    /// All products of the customer at the counter are bagged: that customer pays.
    virtual void CustomerPaymentTime() = 0;
    /// The sale was approved: the served customer leaves and the line moves up.
    virtual void ReAssign() = 0;
};

class CheckoutCustomer {
public:
    virtual ~CheckoutCustomer() = default;
    /// The animation controller whose "give" goes false when the player takes the cash or card.
    virtual engine::Animator* customerAnimator() = 0;
    /// The player took the cash: it flies to the counter.
    virtual void LerpMoneyToDesk() = 0;
};

}  // namespace game
