#pragma once
// The checkout line: waiting places in front of the counter, handed out in reservation order. The
// customer holding place 0 ("Queue1") is the one at, or walking to, the counter.
#include <vector>

#include "engine/core/component.h"
#include "game/customers/checkout_ports.h"

namespace game {

class CustomerAI;

/// One waiting place.
struct Queues {
    engine::Handle<engine::Object> trans;  ///< where a customer stands, facing its rotation
    bool available = true;
    ENGINE_RECORD(trans, available)
};

class QueueManagmentSystem : public engine::Component, public CheckoutQueue {
public:
    inline static engine::Handle<QueueManagmentSystem> Instance;

    engine::Handle<engine::Object> QueueWait;           ///< the standing point at the counter
    std::vector<Queues> queuepos;                       ///< line order; place 0 is named "Queue1"
    std::vector<engine::Handle<CustomerAI>> customers;  ///< place holders, in reservation order

    ENGINE_INSPECT(QueueManagmentSystem, QueueWait, queuepos, customers)
    ENGINE_METHODS(QueueManagmentSystem, AssignQueue, CustomerPaymentTime, ReAssign)

    /// Reserves the first free place for the customer on `trans`; null when every place is taken.
    engine::Object* AssignQueue(engine::Object& trans);
    /// The customer at the counter pays; nothing when the line is empty.
    void CustomerPaymentTime() override;
    /// After a sale: the served customer leaves and, a second later, the line moves up.
    void ReAssign() override;
    /// A customer gives up its place (it leaves without being served); the ones behind move up.
    void Leave(CustomerAI& customer);

    static constexpr float kMoveUpDelay = 1;

protected:
    void awake() override { Instance = engine::handleOf(*this); }

private:
    engine::Routine Delay();
    /// Sends every holder to its place by line order and frees the places behind the last.
    void moveUp();
    /// Drops holders that no longer exist (destroyed with their scene objects); true when any was.
    bool prune();
};

}  // namespace game
