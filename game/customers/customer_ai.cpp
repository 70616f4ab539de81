/*
 * Drives one customer with phase flags that update() tests every frame; a phase clears its flag on
 * arrival and hands on to the next. walkToRack() leads to turnToRack() and that to Move(), which
 * takes the products and starts the pick animation, whose closing message begins the walk to the
 * reserved place. From the place named "Queue1", handOver() passes the products to the counter and
 * walkToCounter() follows. Leaving goes through leave(), whose Delaying() routine raises End for
 * walkOut(). SettingDestination() has to come first, as it sets the rack and raises the first
 * flag.
 */
#include "game/customers/customer_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/customers/customer_manager.h"
#include "game/customers/customer_ports.h"
#include "game/customers/queue_managment_system.h"

namespace game {

namespace {
void show(const engine::Handle<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}
engine::Object* parentOf(const engine::Handle<engine::Object>& o) { return o ? o->parent() : nullptr; }
bool tutorialDone(engine::World& w) { return w.service<engine::Store>().has(keys::tuts); }
// The first record with a matching name wins; null means no level manager or no match. The pointer
// refers into ItemPrices itself, so use it at once.
const ItemsPrices* priceRecord(const std::string& name) {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm) return nullptr;
    for (const ItemsPrices& p : lm->ItemPrices)
        if (p.Name == name) return &p;
    return nullptr;
}
}  // namespace

void CustomerAI::awake() {
    if (!agent) agent = engine::Handle<engine::NavAgent>(get<engine::NavAgent>());
    if (!anim) anim = engine::Handle<engine::Animator>(get<engine::Animator>());
}

void CustomerAI::start() {
    audio = engine::Handle<engine::AudioSource>(get<engine::AudioSource>());
    if (CustomerCounter* c = counter())
        if (engine::Object* landing = c->moneyLanding()) LerpMoneyPos = *landing;
    stuckFrom_ = object().position();
}

CustomerCounter* CustomerAI::counter() const {
    // Looked up once: the counter stays for the scene, and a search of the scene every frame is not free.
    if (auto* known = dynamic_cast<CustomerCounter*>(desk_.get())) return known;
    CustomerCounter* found = world().findComponent<CustomerCounter>();
    if (auto* component = dynamic_cast<engine::Component*>(found))
        desk_ = engine::Handle<engine::Component>(*component);
    return found;
}

bool CustomerAI::onAnimationMessage(std::string_view message) {
    if (message == "PickClothes") {
        PickClothes();
        return true;
    }
    if (message == "Picked_CheckOutQueue") {
        Picked_CheckOutQueue();
        return true;
    }
    return false;
}

void CustomerAI::Animate(const std::string& str, bool action) {
    if (anim) anim->setBool(str, action);
}

// ---- every frame -----------------------------------------------------------------------------

void CustomerAI::update() {
    // This comes first because it may end the phases through leave(); the rest of the frame is
    // then skipped.
    if (lostItsWay()) return;
    if (standdistance) walkToRack();
    if (rot && !standdistance) turnToRack();
    if (activeDestination) walkToPlace();
    if (allowed) walkToCounter();
    if (End) walkOut();
    if (LerpCash) flyCash();
    checkStuck();
}

void CustomerAI::lateUpdate() {
    // The walking animation carries the customer: its root motion over the frame sets the agent's
    // speed. A frame without time (a pause) carries nothing and changes nothing.
    float dt = world().time().deltaTime;
    // A dt of 0 would turn the division below into 0/0 and give the agent a speed that is not a
    // number.
    if (dt <= 0 || !anim || !agent) return;
    float displacement = anim->rootMotionSpeed() * dt;
    agent->setSpeed(displacement / dt);
}

bool CustomerAI::near(const engine::Object& spot) const {
    return engine::distance(object().position(), spot.position()) < accuracy;
}

void CustomerAI::sendTo(engine::Object& spot) {
    if (!agent) return;
    // Planned again only when the spot moved or the plan was lost: the same destination each frame
    // would plan the same path.
    engine::Vec3 to = spot.position();
    // sentTo_ is left alone on the early return, so small shifts add up: a spot drifting 0.02 m a
    // frame is followed once it is 0.05 m from the last planned point. Without a path, the agent
    // is sent again even to an unmoved spot.
    if (agent->hasPath() || agent->pathPending())
        if (engine::distance(to, sentTo_) < 0.05f) return;
    sentTo_ = to;
    agent->setDestination(to);
}

// Both callers clear their phase flag before this call, so that phase no longer sends the agent on
// and checkStuck() does not count the time spent standing. Without an agent nothing happens, not
// even the waiting animation.
void CustomerAI::standAt(const engine::Object& spot) {
    if (!agent) return;
    agent->setStopped(true);
    agent->setEnabled(false);
    object().setRotation(spot.rotation());
    Animate("waiting", true);
    agent->setEnabled(true);
}

void CustomerAI::walkToRack() {
    if (!Destination) return;
    sendTo(*Destination);
    if (!near(*Destination)) return;
    standdistance = false;
    if (agent) {
        agent->setStopped(true);
        agent->setVelocity(engine::Vec3::zero());
    }
    rot = true;
}

void CustomerAI::turnToRack() {
    if (!shelf) return;
    engine::Vec3 to = shelf->object().position() - object().position();
    // Dropping the height keeps the turn level; a shelf above or below the customer would
    // otherwise tilt it.
    to.y = 0;
    if (to.length() < 1e-4f) {
        rot = false;
        Move();
        return;
    }
    engine::Quat target = engine::Quat::lookRotation(to.normalized());
    float dt = world().time().deltaTime;
    // The share turned depends on the frame time: at 0.02 s it is 20% of the angle left, and from
    // 0.1 s on the turn completes in one step. Since the steps shrink with the angle, threshold
    // decides when the turn is over.
    object().setRotation(engine::slerp(object().rotation(), target, std::clamp(10 * dt, 0.f, 1.f)));
    if (engine::angle(object().rotation(), target) <= threshold) {
        rot = false;
        Move();
    }
}

void CustomerAI::rollFootprint() {
    // Until the tutorial is done, yes stays set, so the roll is put off and not lost. Two walks
    // call this, but yes allows one roll per customer.
    if (!yes || !tutorialDone(world())) return;
    yes = false;
    // The range 3 to 49 holds 47 values and one of them leaves a footprint, a chance of about 2%.
    if (world().random().rangeInclusive(3, 49) != 5) return;
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm || !lm->FootDirt_prefab) {
        world().log().error("no footprint template to leave");
        return;
    }
    engine::Vec3 at = DirtSpawnPos ? DirtSpawnPos->position() : object().position();
    world().instantiate(lm->FootDirt_prefab, at, engine::Quat::identity());
}

void CustomerAI::walkToPlace() {
    rollFootprint();
    if (!Destination) return;
    sendTo(*Destination);
    if (!near(*Destination)) return;
    activeDestination = false;
    standAt(*Destination);
    // At a place with another name the customer waits until Picked_CheckOutQueue(trans) gives it a
    // new one.
    if (Destination->name() == "Queue1") handOver();
}

void CustomerAI::handOver() {
    // Once per customer, and only once the pick is over: the products are in the hand by then.
    if (handedOver_ || !picked_) return;
    handedOver_ = true;
    playNamedSound(world(), "ding");
    if (!tutorialDone(world()))
        if (LevelManager* lm = LevelManager::Instance.get()) lm->TaskDone(17);
    // standAt() has just set the waiting pose and stopped the agent; both are undone in this
    // function so the customer can walk on to the counter.
    Animate("waiting", false);
    auto* line = QueueManagmentSystem::Instance.get();
    if (!line || !line->QueueWait) {
        world().log().error("customer at Queue1 finds no counter standing point");
        leave(true);
        return;
    }
    if (agent) agent->setStopped(false);
    sendTo(*line->QueueWait);
    if (engine::Object* carrier = parentOf(JetBox)) carrier->setActive(false);
    for (const auto& item : PurchasedItems)
        if (item)
            if (const ItemsPrices* p = priceRecord(item->Name)) amountToPay += p->price;
    if (PurchasedItems.empty() || !PurchasedItems.front()) {
        CustomerEndMove(0);
        return;
    }
    CustomerCounter* desk = counter();
    if (!desk) {
        world().log().error("customer at Queue1 finds no counter");
        leave(true);
        return;
    }
    const ItemIDs& first = *PurchasedItems.front();
    // The first product stands for the whole purchase: Food passes the complete list, anything
    // else just the name of that one product.
    if (first.Category == ItemIDs::ItemCategory::Food)
        desk->CustomerOnCounter(PurchasedItems);
    else
        desk->CustomerOnCounter("Animal", first.Name);
    // Raised last, so the walk to the counter begins only after the products were passed on.
    allowed = true;
}

void CustomerAI::walkToCounter() {
    rollFootprint();
    auto* line = QueueManagmentSystem::Instance.get();
    if (!line || !line->QueueWait) return;
    if (!near(*line->QueueWait)) return;
    allowed = false;
    standAt(*line->QueueWait);
}

void CustomerAI::walkOut() {
    if (!end) {
        world().destroy(object());
        return;
    }
    sendTo(*end);
    if (!near(*end)) return;
    End = false;
    world().destroy(object());
}

void CustomerAI::flyCash() {
    if (!Cash || !LerpMoneyPos) {
        LerpCash = false;
        return;
    }
    // Each frame covers a share of the remaining gap: 20% at 0.01 s, all of it from 0.05 s on. The
    // steps shrink as the cash gets closer, so kCashSnap ends the flight.
    float f = std::clamp(20 * world().time().deltaTime, 0.f, 1.f);
    Cash->setPosition(engine::lerp(Cash->position(), LerpMoneyPos->position(), f));
    if (engine::distance(Cash->position(), LerpMoneyPos->position()) >= kCashSnap) return;
    Cash->setActive(false);
    LerpCash = false;
    CustomerCounter* desk = counter();
    if (!desk) return;
    desk->ChangeCashPanel();
    // One set-up per sale: with the counter's AI mode it already ran when the cash was taken.
    if (!cashSetUp_) {
        cashSetUp_ = true;
        desk->CashPaymentCheck(amountToPay);
    }
}

// ---- calls from the spawner, the line, the counter and the pick ------------------------------

void CustomerAI::SettingDestination(engine::Object& trans) {
    if (!agent) return;
    agent->setEnabled(true);
    agent->setStopped(false);
    auto* stock = trans.get<ItemsInStock>();
    if (!stock || !stock->purchasePos) {
        world().log().error("stand '" + trans.name() + "' has no stock or purchase point");
        leave(true);
        return;
    }
    shelf = engine::Handle<ItemsInStock>(stock);
    Destination = stock->purchasePos;
    sentTo_ = {};
    agent->setDestination(Destination->position());
    // Remembering the point here keeps the first sendTo() in walkToRack() from planning the same
    // path again.
    sentTo_ = Destination->position();
    standdistance = true;
}

void CustomerAI::Move() {
    if (!shelf) return;
    if (shelf->items.empty()) {
        // ReassignShelf() sends the customer to another stand, where Move() runs again on arrival.
        // If no stand has stock, the code goes on to the angry exit below, because 0 units cannot
        // cover wanted.
        if (CustomerManager* cm = CustomerManager::Instance.get(); cm && cm->ReassignShelf(*this)) return;
    }
    // The wish is all or nothing: with 2 units on a Food rack and a draw of 3, the customer leaves
    // angry and takes none.
    int wanted = shelf->Tag == "Food" ? world().random().rangeInclusive(1, 4) : 1;
    engine::Object* place = nullptr;
    if (static_cast<int>(shelf->items.size()) >= wanted) {
        // The units taken are the last ones placed; each must be sellable before any is taken.
        std::vector<engine::Object*> taking;
        for (size_t i = shelf->items.size() - static_cast<size_t>(wanted); i < shelf->items.size(); ++i)
            taking.push_back(shelf->items[i].get());
        if (canSell(taking)) {
            // The place is asked for last, so a customer that cannot buy does not occupy one.
            if (auto* line = QueueManagmentSystem::Instance.get()) place = line->AssignQueue(object());
        }
    }
    if (!place) {
        show(Angry, true);
        CustomerEndMove(0);
        return;
    }
    holdsPlace_ = true;
    for (int i = 0; i < wanted; ++i) {
        engine::Object* unit = shelf->CheckAndGive();
        if (auto* id = unit ? unit->get<ItemIDs>() : nullptr) PurchasedItems.emplace_back(*id);
    }
    bool animal = !PurchasedItems.empty() && PurchasedItems.back() &&
                  PurchasedItems.back()->Category == ItemIDs::ItemCategory::Animal;
    show(animal ? JetBox : Cart, true);
    queue = *place;
    Destination = *place;
    clothes_purchased = wanted;
    // The walk to the place waits for this animation: its closing message raises
    // activeDestination.
    if (anim) anim->crossFade("Pick", 0.2f);
}

bool CustomerAI::canSell(const std::vector<engine::Object*>& products) {
    CustomerCounter* desk = counter();
    for (engine::Object* unit : products) {
        auto* id = unit ? unit->get<ItemIDs>() : nullptr;
        if (!id) {
            world().log().error("a unit on stand '" + shelf->object().name() + "' is no product");
            return false;
        }
        // The counter decides if there is one; without it, a price record of that name is enough.
        // One failing unit refuses the whole purchase.
        if (desk ? !desk->Sellable(*id) : !priceRecord(id->Name)) {
            if (!desk)
                world().log().error("no price record named '" + id->Name + "': the customer leaves it");
            return false;
        }
    }
    return true;
}

void CustomerAI::PickClothes() {
    show(Happy, true);
    if (!RightHand_Pos) return;
    for (const auto& item : PurchasedItems)
        if (item) item->MoveToHand(*RightHand_Pos);
}

void CustomerAI::Picked_CheckOutQueue() {
    if (Ending || leaving_) return;
    // Set before the checks below, so a later call from the line can still send a customer that
    // had no place yet. With Ending set it stays false, which also holds back handOver().
    picked_ = true;
    if (!queue || !agent) return;
    agent->setEnabled(true);
    Destination = queue;
    agent->setStopped(false);
    sendTo(*queue);
    activeDestination = true;
}

void CustomerAI::Picked_CheckOutQueue(engine::Object& trans) {
    // Served customers are past the line; a customer still picking goes there when its pick ends.
    if (leaving_ || handedOver_) return;
    queue = trans;
    Destination = trans;
    if (!picked_) return;
    if (!agent) return;
    agent->setEnabled(true);
    agent->setStopped(false);
    sendTo(trans);
    activeDestination = true;
    Animate("waiting", false);
}

void CustomerAI::Pay() {
    if (paid_ || leaving_) return;
    paid_ = true;
    CustomerCounter* desk = counter();
    bool aiOn = desk && desk->aiOn();
    int r = world().random().rangeInclusive(0, 3);
    // Of the four rolls, 0 and 1 mean card while the counter's AI is off, a 50% chance. With the
    // AI on, only 0 does, which makes 25%.
    bool card = r == 0 || (r == 1 && !aiOn);
    if (card) {
        cashSetUp_ = true;
        if (desk) desk->CashPaymentCheck(amountToPay);
        show(Card, true);
    } else {
        show(Cash, true);
    }
    Animate("give", true);
}

void CustomerAI::LerpMoneyToDesk() {
    CustomerCounter* desk = counter();
    if (desk && desk->aiOn() && !cashSetUp_) {
        cashSetUp_ = true;
        desk->ChangeCashPanel();
        desk->CashPaymentCheck(amountToPay);
    }
    LerpCash = true;
}

void CustomerAI::CustomerEndMove(int /*hi*/) { leave(true); }

void CustomerAI::CustomerEndMove() {
    // leave() has the same guard, but the sound and the animation come before it and would
    // otherwise play again.
    if (leaving_) return;
    if (engine::Object* carrier = parentOf(JetBox)) carrier->setActive(true);
    if (audio && Thankyou) audio->playOneShot(Thankyou);
    if (anim) anim->crossFade("agree", 0.1f);
    leave(false);
}

void CustomerAI::leave(bool angry) {
    // The first call decides: a customer that is already leaving cannot change its mood or be
    // counted as angry twice.
    if (leaving_) return;
    leaving_ = true;
    if (angry) {
        Animate("angry", true);
        if (CustomerManager* cm = CustomerManager::Instance.get()) ++cm->angry_customers;
    }
    // Leaving ends every phase, so a late arrival at the counter cannot stop the customer.
    standdistance = rot = activeDestination = allowed = LerpCash = false;
    if (holdsPlace_) {
        holdsPlace_ = false;
        if (auto* line = QueueManagmentSystem::Instance.get()) line->Leave(*this);
    }
    startRoutine("Delaying", Delaying());
}

engine::Routine CustomerAI::Delaying() {
    Animate("waiting", false);
    co_await engine::Wait{1.f};
    if (CustomerManager* cm = CustomerManager::Instance.get()) cm->Remove(*this);
    if (agent) {
        agent->setEnabled(true);
        agent->setStopped(false);
    }
    stuckFor_ = 0;
    stuckFrom_ = object().position();
    if (end) {
        sentTo_ = {};
        if (agent) agent->setDestination(end->position());
        sentTo_ = end->position();
    }
    // Raised even without a street end, in which case walkOut() removes the customer on the spot.
    End = true;
}

// ---- giving up -------------------------------------------------------------------------------

bool CustomerAI::lostItsWay() {
    if (leaving_) return false;
    const char* lost = nullptr;
    // Each stage needs different things: the rack while walking or turning to it, the place until
    // the hand-over, the standing point and the counter after it. What a past stage used no longer
    // matters.
    if ((standdistance || rot) && (!shelf || !Destination))
        lost = "its stand";
    else if (holdsPlace_ && !handedOver_ && !queue)
        lost = "its queue place";
    else if (handedOver_) {
        auto* line = QueueManagmentSystem::Instance.get();
        if (!line || !line->QueueWait || !counter()) lost = "the counter";
    }
    if (!lost) return false;
    world().log().warning("customer '" + object().name() + "' lost " + lost + " and leaves");
    leave(true);
    return true;
}

void CustomerAI::checkStuck() {
    bool walking = (standdistance || activeDestination || allowed || End) && agent && !agent->isStopped();
    if (!walking) {
        stuckFor_ = 0;
        stuckFrom_ = object().position();
        return;
    }
    // The measure is the distance from the last reference point, not the path walked. Circling
    // within 0.3 m for 20 s counts as stuck, while crawling straight on at 0.02 m/s passes the
    // mark after about 15 s and starts afresh.
    if (engine::distance(object().position(), stuckFrom_) > kStuckDistance) {
        stuckFor_ = 0;
        stuckFrom_ = object().position();
        return;
    }
    stuckFor_ += world().time().deltaTime;
    if (stuckFor_ < kStuckSeconds) return;
    stuckFor_ = 0;
    // On the way out leave() would return at once because leaving_ is set, so the customer is
    // destroyed directly.
    if (End) {
        world().log().warning("customer '" + object().name() + "' stuck on its way out for 20 s: removed");
        world().destroy(object());
        return;
    }
    world().log().warning("customer '" + object().name() + "' stuck for 20 s and leaves");
    leave(true);
}

}  // namespace game
