/*
 * Keeps the checkout line as two parallel lists: the customer at index i of customers belongs at
 * queuepos[i]. AssignQueue appends a customer and takes a place, while Delay and Leave remove one
 * and let moveUp restore the match. Handles of destroyed customers are pruned before the holders
 * are used.
 */
#include "game/customers/queue_managment_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/customers/customer_ai.h"

namespace game {

engine::Object* QueueManagmentSystem::AssignQueue(engine::Object& trans) {
    // A destroyed holder leaves a gap, so the line closes up first and the newcomer gets a place
    // behind the others.
    if (prune()) moveUp();
    auto* customer = trans.get<CustomerAI>();
    if (!customer) {
        world().log().error("AssignQueue: '" + trans.name() + "' is no customer");
        return nullptr;
    }
    for (Queues& place : queuepos) {
        if (!place.available) continue;
        if (!place.trans) {
            world().log().error("a queue place has no scene node");
            return nullptr;
        }
        customers.push_back(engine::handleOf(*customer));
        place.available = false;
        return place.trans.get();
    }
    return nullptr;
}

void QueueManagmentSystem::CustomerPaymentTime() {
    prune();
    // A bag completed with nobody in line (the customer left meanwhile) has no one to pay.
    if (customers.empty()) {
        world().log().warning("CustomerPaymentTime: nobody is in line to pay");
        return;
    }
    customers.front()->Pay();
}

void QueueManagmentSystem::ReAssign() { startRoutine("Delay", Delay()); }

engine::Routine QueueManagmentSystem::Delay() {
    prune();
    if (!customers.empty()) {
        engine::Handle<CustomerAI> served = customers.front();
        // Off the line before it is told to go, so a Leave call for this customer finds nothing
        // and does not move the line up early.
        customers.erase(customers.begin());
        served->CustomerEndMove();
    }
    co_await engine::Wait{kMoveUpDelay};
    // Customers may have been destroyed during the wait, and moveUp dereferences each holder.
    prune();
    moveUp();
}

void QueueManagmentSystem::Leave(CustomerAI& customer) {
    auto it = std::find_if(customers.begin(), customers.end(),
                           [&](const engine::Handle<CustomerAI>& c) { return c.get() == &customer; });
    if (it == customers.end()) return;
    customers.erase(it);
    prune();
    moveUp();
}

void QueueManagmentSystem::moveUp() {
    for (size_t i = 0; i < customers.size() && i < queuepos.size(); ++i)
        // A holder already sent to its place is left walking or waiting there.
        if (engine::Object* place = queuepos[i].trans.get(); place && customers[i]->queue.get() != place)
            customers[i]->Picked_CheckOutQueue(*place);
    // With five places and two holders, places 2 to 4 become free; the flags of 0 and 1 are left
    // alone.
    for (size_t i = customers.size(); i < queuepos.size(); ++i) queuepos[i].available = true;
}

bool QueueManagmentSystem::prune() {
    return std::erase_if(customers, [](const engine::Handle<CustomerAI>& c) { return !c; }) > 0;
}

}  // namespace game
