#pragma once
// What a customer asks of the checkout counter. CounterManager implements it next to
// engine::Component; a customer finds it as the scene's component of this kind, so customers are
// built and tested without the whole counter.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ItemIDs;

class CustomerCounter {
public:
    virtual ~CustomerCounter() = default;
    /// A food customer reached the counter: its products are laid out.
    virtual void CustomerOnCounter(const std::vector<engine::Handle<ItemIDs>>& t) = 0;
    /// A pet customer reached the counter: the display model of `Name` is shown ("Animal").
    virtual void CustomerOnCounter(const std::string& Category, const std::string& Name) = 0;
    /// The sale's total is set up: what the customer hands over and the change due.
    virtual void CashPaymentCheck(float Total) = 0;
    virtual void ChangeCashPanel() = 0;
    /// The product can be checked out: it has a price record and, for a pet, a display model.
    /// Otherwise false, with an error logged; the customer then does not take it.
    virtual bool Sellable(const ItemIDs& product) = 0;
    /// Payment mode: cash is set up when the player takes it rather than when it lands.
    virtual bool aiOn() const = 0;
    /// Where handed-over cash flies to.
    virtual engine::Object* moneyLanding() const = 0;
};

}  // namespace game
