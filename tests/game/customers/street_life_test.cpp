// Life on the street: passers-by on a route with the trigger at its end, a waypoint walker, roaming
// pets, and the angry state's behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/path.h"
#include "engine/physics/rigid_body.h"
#include "game/customers/customer_at_main.h"
#include "game/customers/npc_move.h"
#include "game/customers/on_state_change.h"
#include "game/customers/roaming_pets.h"
#include "tests/game/customers/customer_fixtures.h"

namespace game::testing {
namespace {

/// A person of the street: tagged "Customer", with the body a trigger meets.
engine::Template walker(std::string name) {
    return engine::Template(std::move(name), [](engine::Object& o) {
        o.setTag("Customer");
        auto& body = o.add<engine::CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        body.bakedIntoNavigation = false;
    });
}

/// The trigger at a route's end, as the street has one.
DestroyCustomerAtMain& routeEnd(engine::World& w, engine::Vec3 at) {
    engine::World::BuildScope scope(w);
    auto& o = w.create("RouteEnd");
    o.setPosition(at);
    auto& volume = o.add<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1, 2, 2};
    o.add<engine::RigidBody>().isKinematic = true;
    return o.add<DestroyCustomerAtMain>();
}

/// A spawner on a straight 20 m route along +x from the origin, its end trigger 0.5 m before the end.
struct Street {
    engine::testing::World& w;
    CustomerAtMain& spawner;
    DestroyCustomerAtMain& end;
};

Street makeStreet(engine::testing::World& w, int templates, float spawnDelay = 0.2f, float speed = 1.5f) {
    auto& end = routeEnd(w.world(), {19.5f, 1, 0});
    engine::World::BuildScope scope(w.world());
    auto& route = w->create("Route").add<engine::Route>();
    route.points = {{0, 0, 0}, {20, 0, 0}};
    auto& spawner = w.spawn<CustomerAtMain>("Passersby");
    for (int i = 0; i < templates; ++i) spawner.customer.push_back(walker("Walker" + std::to_string(i)));
    spawner.cutomerRoute = route;
    spawner.spawnDelay = spawnDelay;
    spawner.walkSpeed = speed;
    return {w, spawner, end};
}

int tagged(engine::World& w) {
    int n = 0;
    for (auto* f : w.findComponents<engine::PathFollower>()) n += f->object().compareTag("Customer") ? 1 : 0;
    return n;
}

TEST(PassersBy, WithTenWalkingNoneIsSpawnedUntilOneReachesTheRouteEnd) {
    engine::testing::World w;
    Street s = makeStreet(w, 6);
    std::vector<engine::Handle<engine::Object>> spawned;  // in order of appearance
    float firstGone = -1, tenth = -1;
    for (int frame = 1; frame <= 400; ++frame) {  // 8 s
        w.step();
        float t = static_cast<float>(frame) * 0.02f;
        for (const auto& c : s.spawner.activeCustomers) {
            if (!c || std::find(spawned.begin(), spawned.end(), c) != spawned.end()) continue;
            spawned.push_back(c);
            EXPECT_NEAR(c->position().x, 12, 0.1f);  // each appears 0.6 of the way along
        }
        if (tenth < 0 && spawned.size() == 10) tenth = t;
        auto gone = std::count_if(spawned.begin(), spawned.end(), [](const auto& h) { return !h; });
        if (firstGone < 0 && gone > 0) firstGone = t;
        if (gone == 0) {
            ASSERT_LE(spawned.size(), 10u) << "one more while ten walk, at " << t << " s";
        }
        ASSERT_LE(s.spawner.activeCount(), 10) << "at " << t << " s";
        // The route end removes each that reaches it: nobody is left standing there.
        ASSERT_EQ(tagged(w.world()), s.spawner.activeCount()) << "at " << t << " s";
    }
    EXPECT_NEAR(tenth, 1.82f, 0.05f);  // one every 0.2 s from the first frame
    // The first walks from 12 m to the trigger's side (18.7 m, its body's radius before 19 m) at 1.5 m/s.
    EXPECT_NEAR(firstGone, 0.02f + 6.7f / 1.5f, 0.2f);
    EXPECT_GT(spawned.size(), 10u);
}

TEST(PassersBy, ABatchNeverRepeatsATemplateNorHoldsMoreThanThereAre) {
    for (int templates : {1, 3, 5}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            engine::testing::World w(seed);
            Street s = makeStreet(w, templates, 0.1f, 6);
            std::set<const engine::Object*> seen;
            for (int frame = 0; frame < 300; ++frame) {
                w.step();
                const std::vector<int>& batch = s.spawner.currentBatch();
                std::set<int> distinct(batch.begin(), batch.end());
                ASSERT_EQ(distinct.size(), batch.size()) << templates << " templates, seed " << seed;
                ASSERT_LE(static_cast<int>(batch.size()), templates);
                for (const auto& c : s.spawner.activeCustomers) {
                    if (!c || !seen.insert(c.get()).second) continue;
                    // The newest passer-by is a copy of the batch's newest template.
                    ASSERT_FALSE(batch.empty());
                    EXPECT_EQ(c->name(),
                              s.spawner.customer[static_cast<size_t>(batch.back())].name() + "(Clone)");
                }
            }
            EXPECT_GT(seen.size(), 20u) << "the stream goes on, " << templates << " templates";
        }
    }
}

TEST(PassersBy, TheRouteEndRemovesOnlyItsOwnPassersByNotAShopCustomerInTheLine) {
    engine::testing::World w;
    Shop shop = makeShop(w);
    TestRack& food = addRack(w.world(), shop.spaces, "Food", 0);
    stock(w.world(), food, "Dog Food", 4);
    // The trigger stands on the first place of the checkout line, where the customer will wait.
    DestroyCustomerAtMain& end = routeEnd(w.world(), shop.line.queuepos[0].trans->position());
    CustomerAtMain* spawner = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        auto& route = w->create("Route").add<engine::Route>();
        route.points = {{-40, 0, -8}, {-30, 0, -8}};
        spawner = &w.spawn<CustomerAtMain>("Passersby");
        spawner->customer.push_back(walker("Walker"));
        spawner->cutomerRoute = route;
        spawner->spawnDelay = 100;
        spawner->walkSpeed = 0;
    }
    w.step();
    engine::Handle<CustomerAI> customer(customerAtRack(shop, food));
    customer->object().setTag("Customer");  // as the shop's templates tag theirs
    ASSERT_TRUE(runUntil(
        w, [&] { return customer && customer->queue; }, 20));
    ASSERT_TRUE(runUntil(
        w,
        [&] {
            return !customer ||
                   engine::distance(customer->object().position(), end.object().position()) < 0.5f;
        },
        20));
    w.step(3);
    // Inside the volume, the customer keeps its visit: still counted in the day, its place held.
    ASSERT_TRUE(customer) << "the route end took a shop customer";
    EXPECT_EQ(shop.cm.cus.size(), 1u);
    EXPECT_TRUE(customer->queue);
    EXPECT_EQ(placesTaken(shop.line), 1);
    ASSERT_TRUE(runUntil(
        w, [&] { return customer && atCounter(shop, *customer); }, 20));

    // The same volume removes a passer-by of its spawner, and leaves another walker tagged alike.
    ASSERT_EQ(spawner->activeCount(), 1);
    engine::Handle<engine::Object> passerBy = spawner->activeCustomers.front();
    engine::Object& stranger = w->instantiate(walker("Stranger"));
    passerBy->setPosition(end.object().position());
    passerBy->get<engine::PathFollower>()->setEnabled(false);
    stranger.setPosition(end.object().position() + engine::Vec3{0, 0, 0.3f});
    w.step(3);
    EXPECT_FALSE(passerBy);
    EXPECT_EQ(spawner->activeCount(), 0);
    EXPECT_EQ(w->find("Stranger(Clone)"), &stranger);
}

TEST(NpcMove, WalksItsWaypointsInTurnAndRoundAgainAtItsAnimationsPace) {
    engine::testing::World w;
    NpcMove* npc = nullptr;
    {
        engine::World::BuildScope scope(w.world());
        auto& floor = w->create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<engine::BoxCollider>().size = {30, 1, 30};
        auto& o = w->create("Walker");
        o.setPosition({-6, 0, -4});
        o.add<engine::NavAgent>().setAcceleration(20);
        o.add<engine::Animator>().addState("Walk", 1, true).rootMotionSpeed = 2.5f;
        npc = &o.add<NpcMove>();  // finds its agent and animator on its object
        npc->accuracy = 0.8f;
        int i = 0;
        for (engine::Vec3 at : {engine::Vec3{-6, 0, 0}, engine::Vec3{6, 0, 0}, engine::Vec3{0, 0, 8}}) {
            auto& p = w->create("Point" + std::to_string(i++));
            p.setPosition(at);
            npc->points.emplace_back(p);
        }
    }
    std::vector<int> order = {npc->count};
    for (int frame = 0; frame < 50 * 60 && order.size() < 6; ++frame) {
        w.step();
        if (npc->count != order.back()) order.push_back(npc->count);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_FLOAT_EQ(npc->object().get<engine::NavAgent>()->speed(), 2.5f);  // the walk sets the pace
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST(NpcMove, WithoutWaypointsLogsOnceAndStandsStill) {
    engine::testing::World w;
    auto& npc = w.spawn<NpcMove>("Walker");
    npc.object().add<engine::NavAgent>();
    w.step(10);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "NpcMove 'Walker' has no waypoint 0"));
    auto npcLines =
        std::count_if(w.log().lines().begin(), w.log().lines().end(),
                      [](const engine::LogLine& l) { return l.text.find("NpcMove") != std::string::npos; });
    EXPECT_EQ(npcLines, 1);
}

TEST(RoamingPets, DecidesEveryThreeSecondsToWalkOrStand) {
    for (bool withModel : {true, false}) {
        engine::testing::World w(5);
        engine::Animator* anim = nullptr;
        engine::PathAnimation* path = nullptr;
        {
            engine::World::BuildScope scope(w.world());
            auto& pet = w->create("Pet");
            path = &pet.add<engine::PathAnimation>();
            path->path = engine::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, true);
            path->loop = engine::PathAnimation::Loop::Restart;
            path->duration = 20;
            if (withModel) {
                anim = &pet.createChild("Model").add<engine::Animator>();
                anim->addState("idle", 1, true);
                anim->addState("walk", 1, true);
            }
            pet.add<RoamingPets>();
        }
        std::vector<float> changes;
        std::set<bool> outcomes;
        bool wasPlaying = false;
        engine::Vec3 last = path->object().position();
        for (int frame = 1; frame <= 1500; ++frame) {  // 30 s
            w.step();
            float t = static_cast<float>(frame) * 0.02f;
            bool playing = path->isPlaying();
            if (frame > 1 && playing != wasPlaying) changes.push_back(t);
            wasPlaying = playing;
            outcomes.insert(playing);
            if (anim) {
                ASSERT_EQ(anim->currentState(), playing ? "walk" : "idle") << "at " << t << " s";
            }
            engine::Vec3 now = path->object().position();
            if (frame > 2 && !playing) {
                ASSERT_LT(engine::distance(now, last), 1e-4f) << "stands at " << t;
            }
            last = now;
        }
        ASSERT_FALSE(changes.empty());
        for (float t : changes) {
            float sinceDecision = std::fmod(t - 0.02f + 0.001f, RoamingPets::kDecideSeconds);
            EXPECT_LT(sinceDecision, 0.05f) << "changed its mind at " << t << " s";
        }
        EXPECT_EQ(outcomes.size(), 2u) << "walks and stands over ten decisions";
    }
}

TEST(OnStateChange, EnteringTheAngryStateClearsItsFlagSoItPlaysOnce) {
    engine::testing::World w;
    auto& anim = w.spawn<engine::Animator>("Customer");
    anim.addBool("angry");
    anim.addState("Walk", 1, true);
    OnStateChange::attach(anim.addState("angry", 0.5f));
    anim.addTransition("", "angry", "angry", true, 0.1f);
    anim.addTransition("angry", "Walk", "", true, 0.1f);
    int entered = 0;
    anim.state("angry")->onEnter.addListener([&](engine::Animator&) { ++entered; });
    w.step();
    anim.setBool("angry", true);
    w.step();
    EXPECT_TRUE(anim.isInState("angry"));
    EXPECT_FALSE(anim.getBool("angry"));
    w.run(2);
    EXPECT_TRUE(anim.isInState("Walk"));
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace game::testing
