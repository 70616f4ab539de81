/*
 * Keeps a stream of walkers on a route: start() launches an endless routine that fills the free
 * room in batches and waits between spawns. Each copy gets a PathFollower and an entry in
 * activeCustomers, the list that both limits the number and decides whom DestroyCustomer() may
 * remove. The trigger class at the end calls that method for objects with its tag. Setting
 * stopRequested ends the routine, which clears the request as it stops.
 */
#include "game/customers/customer_at_main.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void CustomerAtMain::start() { startRoutine("SpawnCustomers", SpawnCustomers()); }

bool CustomerAtMain::stopping() {
    if (!stopRequested) return false;
    stopRequested = false;
    return true;
}

int CustomerAtMain::activeCount() {
    // A passer-by destroyed by anything else must not keep its place.
    std::erase_if(activeCustomers, [](const engine::Handle<engine::Object>& c) { return !c; });
    return static_cast<int>(activeCustomers.size());
}

engine::Routine CustomerAtMain::SpawnCustomers() {
    if (customer.empty()) {
        world().log().error("CustomerAtMain '" + object().name() + "' has no customer templates to spawn");
        co_return;
    }
    for (;;) {
        if (stopping()) co_return;
        int room = maxActiveCustomers - activeCount();
        if (room <= 0) {
            // Waiting a frame here is essential: without it a full street would keep this loop
            // spinning and the game would stand still.
            co_await engine::NextFrame{};
            continue;
        }
        // The template count limits the batch too, because a batch uses each template once. With
        // 10 allowed, 7 walking and 5 templates, the batch is 1 to 3; with nobody walking it is 1
        // to 5.
        int batch = world().random().rangeInclusive(1, std::min(room, static_cast<int>(customer.size())));
        batch_.clear();
        for (int i = 0; i < batch; ++i) {
            if (stopping()) co_return;
            spawn(world().random().indexBelowUnused(static_cast<int>(customer.size()), batch_));
            co_await engine::Wait{spawnDelay};
        }
    }
}

void CustomerAtMain::spawn(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(customer.size())) return;
    const engine::Template& tmpl = customer[static_cast<size_t>(templateIndex)];
    if (!tmpl) {
        world().log().error("CustomerAtMain template " + std::to_string(templateIndex) + " is empty");
        return;
    }
    if (!cutomerRoute) {
        world().log().error("CustomerAtMain '" + object().name() +
                            "' has no cutomerRoute: nobody is spawned");
        return;
    }
    engine::Polyline path = cutomerRoute->worldPath();
    engine::Object& copy =
        world().instantiate(tmpl, path.pointAtFraction(kJoinFraction), engine::Quat::identity());
    // The follower starts at the same fraction where the copy was placed, so the walker does not
    // jump on its first step.
    copy.add<engine::PathFollower>().follow(*cutomerRoute, walkSpeed, kJoinFraction);
    activeCustomers.emplace_back(copy);
}

bool CustomerAtMain::isPasserBy(const engine::Object& o) const {
    return std::any_of(activeCustomers.begin(), activeCustomers.end(),
                       [&](const engine::Handle<engine::Object>& c) { return c.get() == &o; });
}

void CustomerAtMain::DestroyCustomer(engine::Object& customerToDestroy) {
    if (!isPasserBy(customerToDestroy)) return;
    // The entry goes before the object does, and entries of walkers already destroyed are dropped
    // in the same pass.
    std::erase_if(activeCustomers, [&](const engine::Handle<engine::Object>& c) {
        return !c || c.get() == &customerToDestroy;
    });
    world().destroy(customerToDestroy);
}

void CustomerAtMain::CallNextCustomer() { startRoutine("CallNextCustomer", deskPause()); }

engine::Routine CustomerAtMain::deskPause() {
    if (deskPoint) deskPoint->setActive(false);
    co_await engine::Wait{kDeskPause};
    if (deskPoint) deskPoint->setActive(true);
}

void DestroyCustomerAtMain::start() {
    if (!customerAtMain)
        customerAtMain = engine::Handle<CustomerAtMain>(world().findComponent<CustomerAtMain>());
    if (!customerAtMain)
        world().log().error("DestroyCustomerAtMain '" + object().name() + "' found no CustomerAtMain");
}

void DestroyCustomerAtMain::onTriggerEnter(engine::Object& other) {
    if (!other.compareTag(TagOfiTem) || !customerAtMain) return;
    customerAtMain->DestroyCustomer(other);
}

}  // namespace game
