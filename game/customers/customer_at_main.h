#pragma once
// Passers-by: a stream of characters that join a fixed route part way along, walk it and vanish at
// the trigger at its end. At most `maxActiveCustomers` walk at once; each batch draws its templates
// without repeats. The trigger removes only the spawner's own passers-by, so a shop customer that
// walks into it keeps its place in the day and in the checkout line.
#include <vector>

#include "engine/animation/path.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

class CustomerAtMain : public engine::Component {
public:
    std::vector<engine::Template> customer;  ///< the characters to copy
    engine::Handle<engine::Object> deskPoint;
    engine::Handle<engine::Route> cutomerRoute;
    float spawnDelay = 1;  ///< seconds between two passers-by of a batch
    int maxActiveCustomers = 10;
    bool stopRequested = false;  ///< ends the spawning at its next check
    std::vector<engine::Handle<engine::Object>> activeCustomers;
    float walkSpeed = 1.4f;  ///< metres per second along the route

    ENGINE_INSPECT(CustomerAtMain, customer, deskPoint, cutomerRoute, spawnDelay, maxActiveCustomers,
                   stopRequested, activeCustomers, walkSpeed, batch_)
    ENGINE_METHODS(CustomerAtMain, DestroyCustomer, CallNextCustomer)

    /// Removes one of its passers-by from the list and destroys it; anything else is left alone.
    void DestroyCustomer(engine::Object& customerToDestroy);
    /// Hides the desk point for kDeskPause seconds.
    void CallNextCustomer();
    bool isPasserBy(const engine::Object& o) const;
    /// Passers-by still walking (the destroyed ones are forgotten first).
    int activeCount();
    /// The templates (indices into `customer`) the batch being spawned has used so far.
    const std::vector<int>& currentBatch() const { return batch_; }

    static constexpr float kJoinFraction = 0.6f;  ///< where on the route a passer-by appears
    static constexpr float kDeskPause = 2;

protected:
    void start() override;

private:
    engine::Routine SpawnCustomers();
    engine::Routine deskPause();
    void spawn(int templateIndex);
    /// Clears a pending stop request; whether there was one.
    bool stopping();

    std::vector<int> batch_;
};

/// The trigger at the route's end.
class DestroyCustomerAtMain : public engine::Component {
public:
    std::string TagOfiTem = "Customer";
    engine::Handle<CustomerAtMain> customerAtMain;  ///< the scene's spawner unless set

    ENGINE_INSPECT(DestroyCustomerAtMain, TagOfiTem, customerAtMain)

protected:
    void start() override;
    void onTriggerEnter(engine::Object& other) override;
};

}  // namespace game
