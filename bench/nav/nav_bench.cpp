// Navigation speed, each figure beside its target:
//   bake of a 20 m x 30 m shop floor with 30 racks            <= 20 ms
//   one frame of 20 walking NavAgents (NavMesh::advance)       <= 1.15x a bare dtCrowd update of the
//                                                                 same 20 agents on the same mesh
// Walkers go back and forth across the shop, turning round when within 1 m of their end (as the
// game's own arrival tests do), so both runs keep planning and avoiding each other.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mesh.h"

namespace {

using engine::Vec3;

constexpr int kWalkers = 20;
constexpr float kDt = 1.f / 60;

// 5 x 6 racks of 2 m x 0.8 m, 1.8 m tall, with 2 m and 4.2 m aisles.
engine::NavGeometry shop() {
    engine::NavGeometry g;
    g.addBoxMinMax({-10, -0.2f, -15}, {10, 0, 15});
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j) g.addBox({-8.f + 4.f * i, 0.9f, -12.5f + 5.f * j}, {1, 0.9f, 0.4f});
    return g;
}

struct Walk {
    Vec3 a, b;
};

std::vector<Walk> walks() {
    std::vector<Walk> w;
    for (int i = 0; i < kWalkers; ++i) {
        float x = -9.5f + i * (19.f / (kWalkers - 1));
        w.push_back({{x, 0, -14.5f}, {-x, 0, 14.5f}});
    }
    return w;
}

bool near(Vec3 p, Vec3 q) { return std::hypot(p.x - q.x, p.z - q.z) < 1.f; }

void BM_BakeShop(benchmark::State& state) {
    engine::World world;
    auto& mesh = world.service<engine::NavMesh>();
    const auto geometry = shop();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.bake(geometry));
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_BakeShop)->Unit(benchmark::kMillisecond);

void BM_NavAgents(benchmark::State& state) {
    engine::World world;
    auto& mesh = world.service<engine::NavMesh>();
    mesh.bake(shop());
    const auto plan = walks();
    std::vector<engine::NavAgent*> agents;
    std::vector<bool> outward(kWalkers, true);
    long turns = 0;  // ends reached, to show both runs do the same work
    for (const Walk& w : plan) {
        auto& o = world.create("Walker");
        o.setPosition(w.a);
        auto& a = o.add<engine::NavAgent>();
        a.setDestination(w.b);
        agents.push_back(&a);
    }
    for (auto _ : state) {
        for (int i = 0; i < kWalkers; ++i) {
            Vec3 end = outward[i] ? plan[i].b : plan[i].a;
            if (!near(agents[i]->object().position(), end)) continue;
            outward[i] = !outward[i];
            agents[i]->setDestination(outward[i] ? plan[i].b : plan[i].a);
            ++turns;
        }
        mesh.advance(kDt);
    }
    state.counters["turnsPerWalkerMinute"] =
        turns * 3600.0 / kWalkers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavAgents);

struct DetourDelete {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// The same agents straight on Detour, set up as NavAgent sets them up.
void BM_BareCrowd(benchmark::State& state) {
    auto baked = engine::bakeNavMeshData(shop(), {});
    std::unique_ptr<dtNavMesh, DetourDelete> nav(dtAllocNavMesh());
    nav->init(baked.data.data(), static_cast<int>(baked.data.size()), 0);
    std::unique_ptr<dtNavMeshQuery, DetourDelete> query(dtAllocNavMeshQuery());
    query->init(nav.get(), 4096);
    std::unique_ptr<dtCrowd, DetourDelete> crowd(dtAllocCrowd());
    crowd->init(64, 1.f, nav.get());
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);

    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    auto sendTo = [&](int idx, Vec3 target) {
        const float t[3] = {target.x, target.y, target.z};
        dtPolyRef ref = 0;
        float at[3];
        query->findNearestPoly(t, extents, &filter, &ref, at);
        crowd->requestMoveTarget(idx, ref, at);
    };
    const auto plan = walks();
    std::vector<bool> outward(kWalkers, true);
    long turns = 0;
    for (int i = 0; i < kWalkers; ++i) {
        const float start[3] = {plan[i].a.x, plan[i].a.y, plan[i].a.z};
        crowd->addAgent(start, &p);
        sendTo(i, plan[i].b);
    }
    for (auto _ : state) {
        for (int i = 0; i < kWalkers; ++i) {
            const float* np = crowd->getAgent(i)->npos;
            Vec3 end = outward[i] ? plan[i].b : plan[i].a;
            if (!near({np[0], np[1], np[2]}, end)) continue;
            outward[i] = !outward[i];
            sendTo(i, outward[i] ? plan[i].b : plan[i].a);
            ++turns;
        }
        crowd->update(kDt, nullptr);
    }
    state.counters["turnsPerWalkerMinute"] =
        turns * 3600.0 / kWalkers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareCrowd);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_NavAgents", "BM_BareCrowd", 1.15}});
}
