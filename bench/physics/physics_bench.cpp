// The physics layer's overhead against bare Bullet on the same worlds, in the same run:
// - a step of 200 boxes lying on a floor, 20 of them tumbling at any time (two re-thrown every
//   10 steps, round robin), with transform sync and callback diffing on our side;
// - 1,000 rays of 8 m through that world once it has settled.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/ratio.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr int kBoxes = 200, kRays = 1000;
constexpr float kDt = 0.02f, kHalf = 0.25f, kRayLength = 8;

engine::Vec3 spot(int i) { return {-17.5f + 2.5f * (i % 15), kHalf, -17.5f + 2.5f * (i / 15)}; }

// Which boxes a step re-throws: two every 10 steps, round robin, so about 20 are tumbling. A throw
// picks the box up at its own spot, so the scene stays the same however long the benchmark runs.
template <class F>
void throwsAt(int step, F&& toss) {
    if (step % 10) return;
    int first = (step / 10 * 2) % kBoxes;
    toss(first);
    toss((first + 1) % kBoxes);
}
const engine::Vec3 kLift{0, 0.3f, 0}, kToss{0, 4, 0}, kSpin{3, 1, 2};

// Counts contacts so delivery does real work.
struct Tally : engine::Component {
    int hits = 0;
    void onCollisionEnter(const engine::Contact&) override { ++hits; }
};

struct OurScene {
    engine::World world;
    engine::PhysicsWorld& physics = world.service<engine::PhysicsWorld>();
    std::vector<engine::RigidBody*> bodies;
    int step = 0;

    OurScene() {
        engine::World::BuildScope scope(world);  // everything joins once, fully set up
        auto& floor = world.create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<engine::BoxCollider>().size = {40, 1, 40};
        floor.add<Tally>();
        for (int i = 0; i < kBoxes; ++i) {
            auto& o = world.create("Box");
            o.setPosition(spot(i));
            o.add<engine::BoxCollider>().size = {2 * kHalf, 2 * kHalf, 2 * kHalf};
            bodies.push_back(&o.add<engine::RigidBody>());
        }
    }
    void advance() {
        throwsAt(step++, [&](int i) {
            bodies[i]->object().setPosition(spot(i) + kLift);
            bodies[i]->object().setRotation(engine::Quat::identity());
            bodies[i]->setVelocity(kToss);
            bodies[i]->setAngularVelocity(kSpin);
        });
        physics.fixedStep(kDt);
    }
};

// The same world built on Bullet alone, with the settings our layer gives its objects.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(kHalf, kHalf, kHalf)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int step = 0;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as our layer sets it
        floor.setCollisionShape(&floorShape);
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.forceActivationState(ISLAND_SLEEPING);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&floor);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        float angularDamping = 1 - std::pow(1 + 0.05f * kDt, -1 / kDt);
        for (int i = 0; i < kBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            engine::Vec3 p = spot(i);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b->setDamping(0, angularDamping);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
    }
    void advance() {
        throwsAt(step++, [&](int i) {
            engine::Vec3 p = spot(i) + kLift;
            btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            bodies[i]->setWorldTransform(t);
            bodies[i]->setInterpolationWorldTransform(t);
            bodies[i]->setLinearVelocity(btVector3(kToss.x, kToss.y, kToss.z));
            bodies[i]->setAngularVelocity(btVector3(kSpin.x, kSpin.y, kSpin.z));
            bodies[i]->activate(true);
        });
        world.stepSimulation(kDt, 0, kDt);
    }
};

// The same rays for both: from spread points at box height, in spread horizontal directions.
struct Ray {
    engine::Vec3 origin, direction;
};
std::vector<Ray> rays() {
    std::vector<Ray> out;
    uint32_t s = 12345;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.f;
    };
    for (int i = 0; i < kRays; ++i) {
        float a = next() * 6.2831853f;
        out.push_back({{next() * 36 - 18, kHalf, next() * 36 - 18}, {std::cos(a), 0, std::sin(a)}});
    }
    return out;
}

void BM_OurStep(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < 200; ++i) scene.advance();  // into the steady state
    for (auto _ : state) scene.advance();
    int awake = 0;
    for (auto* b : scene.bodies) awake += !b->sleeping();
    state.counters["awake"] = awake;
}
BENCHMARK(BM_OurStep);

void BM_BareStep(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < 200; ++i) scene.advance();
    for (auto _ : state) scene.advance();
    int awake = 0;
    for (auto& b : scene.bodies) awake += b->getActivationState() != ISLAND_SLEEPING;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_BareStep);

void BM_OurRays(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < 100; ++i) scene.physics.fixedStep(kDt);
    auto list = rays();
    int hits = 0;
    for (auto _ : state) {
        scene.physics.syncTransforms();  // the once-per-frame sync the first query of a frame does
        for (const Ray& r : list)
            hits += scene.physics.raycast(r.origin, r.direction, kRayLength).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/iter"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_OurRays);

void BM_BareRays(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < 100; ++i) scene.world.stepSimulation(kDt, 0, kDt);
    auto list = rays();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : list) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            scene.world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/iter"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_BareRays);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_OurStep", "BM_BareStep", 1.15}, {"BM_OurRays", "BM_BareRays", 1.15}});
}
