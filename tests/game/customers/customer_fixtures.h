#pragma once
// A small shop for the customer tests: a floor to walk on, racks with their purchase points, the
// checkout line with three places and the counter's standing point, a stand-in counter, the ledger
// with a price list, the day controller with one customer template and the two street ends.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "game/customers/customer_ports.h"
#include "game/customers/queue_managment_system.h"
#include "game/stocking/items_available.h"
#include "tests/game/core/core_fixtures.h"

namespace game::testing {

/// Records what customers ask of the counter.
class FakeCounter : public engine::Component, public CustomerCounter {
public:
    std::vector<std::vector<std::string>> foodLaidOut;  ///< product names per call
    std::vector<std::string> animalsShown;
    std::vector<float> setUps;  ///< totals of CashPaymentCheck
    int cashPanels = 0;
    bool ai = false;
    std::vector<std::string> missingModels;
    engine::Handle<engine::Object> landing;

    void CustomerOnCounter(const std::vector<engine::Handle<ItemIDs>>& t) override {
        std::vector<std::string> names;
        for (const auto& i : t) names.push_back(i ? i->Name : "?");
        foodLaidOut.push_back(names);
    }
    void CustomerOnCounter(const std::string& category, const std::string& name) override {
        animalsShown.push_back(category + ":" + name);
    }
    void CashPaymentCheck(float total) override { setUps.push_back(total); }
    void ChangeCashPanel() override { ++cashPanels; }
    bool Sellable(const ItemIDs& product) override {
        bool priced = false;
        for (const auto& p : LevelManager::Instance->ItemPrices) priced = priced || p.Name == product.Name;
        if (!priced) {
            world().log().error("no price record named '" + product.Name + "': the customer leaves it");
            return false;
        }
        if (std::find(missingModels.begin(), missingModels.end(), product.Name) != missingModels.end()) {
            world().log().error("no counter display model named '" + product.Name +
                                "': the customer leaves it");
            return false;
        }
        return true;
    }
    bool aiOn() const override { return ai; }
    engine::Object* moneyLanding() const override { return landing.get(); }
};

/// A rack holding units: it gives the last one placed.
class TestRack : public ItemsInStock {
public:
    engine::Object* CheckAndGive() override {
        if (items.empty()) return nullptr;
        engine::Object* last = items.back().get();
        items.pop_back();
        return last;
    }
};

inline engine::Vec3 kLeftEnd{-12, 0, -4}, kRightEnd{12, 0, -4};

/// A customer as the shop's templates make one: agent, animator with the pick events, and its
/// carried objects. `accuracy` is the arrival radius.
inline engine::Template customerTemplate(float accuracy = 1.0f) {
    return engine::Template("Customer", [accuracy](engine::Object& o) {
        // The body the player bumps into; a walker is no obstacle of the mesh it walks on.
        auto& body = o.add<engine::CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        body.bakedIntoNavigation = false;
        auto& agent = o.add<engine::NavAgent>();
        agent.setAcceleration(20);
        agent.setAngularSpeed(720);
        auto& anim = o.add<engine::Animator>();
        for (const char* b : {"waiting", "angry", "give"}) anim.addBool(b);
        anim.addState("Walk", 1, true).rootMotionSpeed = 2.5f;
        anim.addState("Idle", 1, true);
        auto& pick = anim.addState("Pick", 1.2f);
        pick.addEvent(0.4f, "PickClothes");
        pick.addEvent(0.95f, "Picked_CheckOutQueue");
        anim.addState("agree", 1);
        anim.addState("Angry", 1).onEnter.addListener([](engine::Animator& a) { a.setBool("angry", false); });
        anim.defaultState = "Walk";
        anim.addTransition("Walk", "Idle", "waiting", true, 0.1f);
        anim.addTransition("Idle", "Walk", "waiting", false, 0.1f);
        anim.addTransition("", "Angry", "angry", true, 0.1f);
        anim.addTransition("Pick", "Walk", "", true, 0.1f);
        anim.addTransition("agree", "Walk", "", true, 0.1f);
        anim.addTransition("Angry", "Walk", "", true, 0.1f);
        o.add<engine::AudioSource>();
        auto& ai = o.add<CustomerAI>();
        ai.accuracy = accuracy;
        ai.agent = agent;
        ai.anim = anim;
        ai.Thankyou = {"thankyou", 1};
        ai.RightHand_Pos = o.createChild("Hand");
        ai.RightHand_Pos->setLocalPosition({0.3f, 1, 0.3f});
        ai.Cart = o.createChild("Basket");
        ai.Cart->setActive(false);
        auto& carrier = o.createChild("Carrier");
        ai.JetBox = carrier.createChild("JetBox");
        ai.JetBox->setActive(false);
        ai.Cash = o.createChild("Cash");
        ai.Cash->setTag("Cash");
        ai.Cash->setLocalPosition({0, 1, 0.4f});
        ai.Cash->setActive(false);
        ai.Card = o.createChild("Card");
        ai.Card->setTag("Card");
        ai.Card->setActive(false);
        ai.Happy = o.createChild("Happy");
        ai.Happy->setActive(false);
        ai.Angry = o.createChild("Angry");
        ai.Angry->setActive(false);
        ai.DirtSpawnPos = o.createChild("Feet");
    });
}

struct Shop {
    engine::testing::World& w;
    LevelManager& lm;
    CustomerManager& cm;
    QueueManagmentSystem& line;
    FakeCounter& counter;
    AvailableSpace& spaces;
    std::vector<TestRack*> racks;
};

/// A rack at x along the back, its purchase point a metre in front (towards -z).
inline TestRack& addRack(engine::World& w, AvailableSpace& spaces, const std::string& tag, float x) {
    engine::World::BuildScope scope(w);
    auto& o = w.create("Rack" + std::to_string(static_cast<int>(x)));
    o.setPosition({x, 0.6f, 6});
    o.add<engine::BoxCollider>().size = {1.5f, 1.2f, 0.8f};
    auto& rack = o.add<TestRack>();
    rack.Tag = tag;
    auto& point = w.create(o.name() + "Point");
    point.setPosition({x, 0, 4.8f});
    rack.purchasePos = point;
    spaces.ActiveStands.emplace_back(o);
    return rack;
}

/// Puts n units of `name` on the rack.
inline void stock(engine::World& w, TestRack& rack, const std::string& name, int n,
                  ItemIDs::ItemCategory category = ItemIDs::ItemCategory::Food) {
    engine::World::BuildScope scope(w);
    for (int i = 0; i < n; ++i) {
        auto& unit = rack.object().createChild(name);
        auto& id = unit.add<ItemIDs>();
        id.Name = name;
        id.Category = category;
        rack.items.emplace_back(unit);
    }
}

inline Shop makeShop(engine::testing::World& w, bool tutorialDone = true) {
    if (tutorialDone) w->service<engine::Store>().setInt(keys::tuts, 1);
    makeSoundManager(w.world());
    {
        engine::World::BuildScope named(w.world());
        auto& mbg = w.spawn<MBG_SoundManager>("MBG_SoundManager");
        for (const char* n : {"ding", "coin", "beep"}) mbg.sounds.push_back({n, {n, 0.3f}, {}});
    }
    LevelManager& lm = makeLedger(w.world());
    lm.ItemPrices = {{"Dog Food", 2.5f, {}}, {"Goldfish", 9, {}}, {"Puppy", 130, {}}};
    engine::World::BuildScope scope(w.world());
    auto& floor = w->create("Floor");
    floor.setPosition({0, -0.5f, 2});
    floor.add<engine::BoxCollider>().size = {30, 1, 16};
    auto& spaces = w.spawn<AvailableSpace>("AvailableSpace");

    auto& lineObject = w->create("Queue");
    auto& line = lineObject.add<QueueManagmentSystem>();
    for (int i = 0; i < 3; ++i) {
        auto& place = lineObject.createChild("Queue" + std::to_string(i + 1));
        place.setPosition({2.f - 1.2f * static_cast<float>(i), 0, 1.5f});
        line.queuepos.push_back({place, true});
    }
    auto& wait = lineObject.createChild("CounterPoint");
    wait.setPosition({3.5f, 0, 1.5f});
    line.QueueWait = wait;

    auto& counterObject = w->create("Counter");
    auto& counter = counterObject.add<FakeCounter>();
    counter.landing = counterObject.createChild("StartPos");
    counter.landing->setPosition({3.5f, 1, 0.5f});

    auto& cm = w.spawn<CustomerManager>("CustomerManager");
    cm.time = w->create("Clock").add<engine::Text>();
    cm.Customers_Prefabs.push_back(customerTemplate());
    cm.startPos = w->create("StartPos");
    cm.startPos->setPosition(kLeftEnd);
    cm.endPos = w->create("EndPos");
    cm.endPos->setPosition(kRightEnd);
    cm.tax = 50;
    return {w, lm, cm, line, counter, spaces, {}};
}

/// A customer spawned at `from` (the left street end), sent to `rack`.
inline CustomerAI& sendCustomer(Shop& shop, TestRack& rack, engine::Vec3 from = kLeftEnd) {
    auto& copy = shop.w->instantiate(shop.cm.Customers_Prefabs.front(), from, engine::Quat::identity());
    auto& ai = *copy.get<CustomerAI>();
    ai.end = shop.cm.endPos;
    shop.cm.cus.emplace_back(ai);
    ai.SettingDestination(rack.object());
    return ai;
}

/// A customer spawned beside the rack's purchase point.
inline CustomerAI& customerAtRack(Shop& shop, TestRack& rack) {
    return sendCustomer(shop, rack, rack.purchasePos->position() + engine::Vec3{0, 0, -1});
}

inline int placesTaken(const QueueManagmentSystem& line) {
    int n = 0;
    for (const Queues& q : line.queuepos) n += q.available ? 0 : 1;
    return n;
}

inline bool atCounter(const Shop& shop, const CustomerAI& c) {
    return engine::distance(c.object().position(), shop.line.QueueWait->position()) < c.accuracy &&
           !c.allowed;
}

/// Steps until the condition holds or `seconds` pass; whether it held.
template <class F>
bool runUntil(engine::testing::World& w, F&& done, float seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        if (done()) return true;
        w.step();
    }
    return done();
}

}  // namespace game::testing
