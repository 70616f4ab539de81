#pragma once
// A counter for the checkout tests: its panels and texts, the change tray with its ten templates and two
// piles, the food checkout with four slots, the animal checkout with a fish (in a bowl) and a puppy, a
// camera looking down at it all, and stand-ins for the queue and the customer, wired before they wake.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/format/format.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "game/core/focus_controller.h"
#include "game/customers/animal_checkout.h"
#include "game/customers/change_notes.h"
#include "game/customers/counter_manager.h"
#include "game/customers/food_checkout.h"
#include "tests/game/core/core_fixtures.h"

namespace game::testing {

inline constexpr int kCounterLayer = 11;
inline constexpr float kDt = 0.02f;

/// Counts what the counter asked of the queue.
class QueueStandIn : public engine::Component, public CheckoutQueue {
public:
    int paymentTimes = 0, reassigns = 0;
    void CustomerPaymentTime() override { ++paymentTimes; }
    void ReAssign() override { ++reassigns; }
};

/// A customer holding out cash and card, as the customer behaviour would: with AIOn the payment is
/// set up when the cash is taken and again when it lands (land()).
class CustomerStandIn : public engine::Component, public CheckoutCustomer {
public:
    float amountToPay = 7.35f;
    int taken = 0;
    engine::Animator* customerAnimator() override { return get<engine::Animator>(); }
    void LerpMoneyToDesk() override {
        ++taken;
        CounterManager& counter = *CounterManager::Instance;
        if (counter.AIOn) {
            counter.ChangeCashPanel();
            counter.CashPaymentCheck(amountToPay);
        }
    }
    void land() {
        CounterManager& counter = *CounterManager::Instance;
        counter.ChangeCashPanel();
        counter.CashPaymentCheck(amountToPay);
    }
};

inline engine::Object& tappable(engine::Object& parent, std::string name, std::string tag, engine::Vec3 at) {
    auto& o = parent.createChild(std::move(name));
    o.setTag(std::move(tag));
    o.setLayer(kCounterLayer);
    o.setPosition(at);
    o.add<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    o.add<engine::Outline>().setEnabled(false);
    return o;
}

inline engine::Template note(float amount) {
    return engine::Template("Note " + engine::format::general(amount),
                            [](engine::Object& root) { root.add<LerpingClass>(); });
}

struct Counter {
    CounterManager* counter = nullptr;
    LevelManager* ledger = nullptr;
    QueueStandIn* queue = nullptr;
    FoodCheckOutSystem* food = nullptr;
    AnimalCheckoutSystem* animals = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<engine::Object*> piles;
    engine::Object* bag = nullptr;
};

/// The counter lies around (0, 1, 2); the camera looks down at it from (0, 2, 1).
inline Counter makeCounter(engine::testing::World& w) {
    Counter c;
    engine::World& world = w.world();
    engine::World::BuildScope scope(world);
    makeSoundManager(world);
    auto& named = world.spawn<MBG_SoundManager>("MBG_SoundManager");
    for (const char* s : {"coin", "beep"}) named.sounds.push_back({s, {s, 0.3f}, {}});
    c.ledger = &makeLedger(world);
    c.ledger->cashMoney = 100;
    c.ledger->ItemPrices = {{"Dog Food", 3, {}}, {"Goldfish", 9, {}}, {"Puppy", 130, {}}};
    c.queue = &world.spawn<QueueStandIn>("Queue");

    auto& cam = world.create("Main Camera");
    cam.setPosition({0, 2, 1});
    cam.lookAt({0, 1, 2});
    c.camera = &cam.add<engine::Camera>();
    c.camera->isMain = true;

    auto& root = world.create("Counter");
    auto& cm = root.add<CounterManager>();
    c.counter = &cm;
    cm.CounterdeskLayer = engine::layerBit(kCounterLayer);
    auto panel = [&](const char* name, bool shown) {
        auto& o = root.createChild(name);
        o.setActive(shown);
        return engine::Handle<engine::Object>(o);
    };
    cm.CashPayment = panel("CashPayment", false);
    cm.Waiting = panel("Waiting", true);
    cm.CardPayment = panel("CardPayment", false);
    cm.ChangePanel = panel("ChangePanel", false);
    cm.cardSystemPanel = panel("CardSystem", false);
    cm.WrongValue = panel("WrongValue", false);
    cm.CheckoutOn_btn = panel("CheckoutOn", false);
    cm.CheckOutLeave_btn = panel("CheckOutLeave", false);
    auto text = [&](const char* name) {
        return engine::Handle<engine::Text>(root.createChild(name).add<engine::Text>());
    };
    cm.Received = text("Received");
    cm.Total = text("Total");
    cm.total2 = text("Total2");
    cm.Change = text("Change");
    cm.Give = text("Give");
    cm.cardinput_txt = text("CardInput");
    cm.supplies_txt = text("Supplies");
    cm.profit_txt = text("Profit");
    cm.customers_txt = text("Customers");
    cm.income_txt = text("Income");
    cm.balance_txt = text("Balance");

    auto& start = root.createChild("StartPos");
    start.setPosition({-0.5f, 1, 2});
    cm.StartPos = start;
    for (int i = 0; i < 2; ++i) {
        auto& pile = root.createChild("Pile" + std::to_string(i));
        pile.setPosition({0.3f * static_cast<float>(i), 1, 2.3f});
        cm.RandomPos.emplace_back(pile.createChild("Spot"));
        c.piles.push_back(&pile);
    }
    for (const auto& d : CounterManager::kDenominations) cm.Money_Prefabs.push_back(note(d.amount));
    auto& pop = root.createChild("CardPop");
    pop.setPosition({0.5f, 1, 2});
    cm.cardpop_pos = pop;

    auto& bag = root.createChild("Bag");
    bag.setPosition({0.8f, 1.2f, 2});
    c.bag = &bag;
    auto& food = root.createChild("FoodCheckout");
    c.food = &food.add<FoodCheckOutSystem>();
    food.add<ItemBox>().bag_pos = bag;
    for (int i = 0; i < 4; ++i) {
        auto& slot =
            tappable(food, "Slot" + std::to_string(i), "Foody", {-0.3f + 0.2f * static_cast<float>(i), 1, 2});
        slot.get<engine::Outline>()->setEnabled(true);
        slot.add<Dubba>().bag_pos = bag;
        slot.setActive(false);
        c.food->pos.emplace_back(slot);
    }
    food.setActive(false);
    cm.FoodCheckout = food;

    auto& animals = root.createChild("AnimalCheckout");
    c.animals = &animals.add<AnimalCheckoutSystem>();
    for (auto [name, bowl] : {std::pair{"Goldfish", true}, std::pair{"Puppy", false}}) {
        auto& model = tappable(animals, name, "Cloth", {0, 1, 2});
        auto& id = model.add<ItemIDs>();
        id.Name = name;
        id.bowl = bowl;
        id.Category = ItemIDs::ItemCategory::Animal;
        model.add<ItemBox>().bag_pos = bag;
        model.setActive(false);
        c.animals->Animals.emplace_back(id);
    }
    auto& bowl = animals.createChild("FishBowl");
    bowl.setActive(false);
    c.animals->fishbowl = bowl;
    animals.setActive(false);
    cm.AnimalCheckout = animals;
    return c;
}

/// A customer at the counter with its cash and card in hand, both on the counter's layer.
inline CustomerStandIn& makeCustomer(engine::testing::World& w, float amount) {
    engine::World::BuildScope scope(w.world());
    auto& root = w->create("Customer");
    root.setPosition({0, 0, 3});
    auto& anim = root.add<engine::Animator>();
    anim.addState("Idle", 1, true);
    anim.addBool("give", true);
    auto& customer = root.add<CustomerStandIn>();
    customer.amountToPay = amount;
    auto& hand = root.createChild("Hand");
    tappable(hand, "Cash", "Cash", {-0.2f, 1, 2.4f});
    tappable(hand, "Card", "Card", {0.2f, 1, 2.4f});
    return customer;
}

/// A food product in the customer's hand, hidden there.
inline engine::Handle<ItemIDs> product(engine::testing::World& w, const std::string& name) {
    auto& o = w->create(name);
    o.setPosition({0, 1, 3});
    auto& id = o.add<ItemIDs>();
    id.Name = name;
    o.setActive(false);
    return engine::Handle<ItemIDs>(id);
}

/// The screen pixel (1920 x 1080, origin bottom left) where the camera sees a world point.
inline engine::Vec2 pixelOf(const engine::Camera& cam, engine::Vec3 p) {
    engine::Vec3 local = cam.object().rotation().inverse() * (p - cam.object().position());
    float half = std::tan(cam.fieldOfView * std::numbers::pi_v<float> / 360);
    float aspect = 1920.f / 1080;
    return {(local.x / (local.z * half * aspect) + 1) * 960, (local.y / (local.z * half) + 1) * 540};
}

/// A finger on the object as the camera sees it, for one frame, and up again.
inline void tapOn(engine::testing::World& w, const engine::Camera& cam, const engine::Object& o) {
    auto& input = w->service<engine::Input>();
    engine::Vec2 at = pixelOf(cam, o.position());
    input.setTouch(0, at, true);
    w.step(1, kDt);
    input.setTouch(0, at, false);
    w.step(1, kDt);
}

}  // namespace game::testing
