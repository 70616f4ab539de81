#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/physics_geometry.h"

namespace engine {
namespace {
constexpr int kInitialCrowd = 64;
// How far from the mesh an agent may stand and still be placed on it.
constexpr Vec3 kPlaceExtents{3, 3, 3};
// Where path ends are looked for around the points given.
constexpr Vec3 kPathExtents{2, 4, 2};
}  // namespace

NavMesh::NavMesh(World& world) : world_(world), source_(collectPhysicsGeometry) {}

NavMesh::~NavMesh() {
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->mesh_ = nullptr;
    }
    for (NavObstacle* o : obstacles_) {
        o->crowdIndex_ = -1;
        o->mesh_ = nullptr;
    }
}

bool NavMesh::bake() {
    NavGeometry geometry;
    if (source_) source_(world_, geometry);
    return bake(geometry);
}

bool NavMesh::bake(const NavGeometry& geometry) {
    baked_ = true;
    NavBakeResult result = bakeNavMeshData(geometry, settings_);
    std::string error = result.error;
    std::unique_ptr<DetourMesh> mesh;
    if (!result.data.empty()) mesh = DetourMesh::create(std::move(result.data), error);
    if (!mesh) {
        world_.log().error("navigation mesh bake produced no mesh: " + error);
        clear();
        return false;
    }
    install(std::move(mesh), result.polygons);
    return true;
}

void NavMesh::install(std::unique_ptr<DetourMesh> mesh, int polygons) {
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    for (NavObstacle* o : obstacles_) o->crowdIndex_ = -1;
    detour_ = std::move(mesh);
    polygons_ = polygons;
    const int needed = std::max(kInitialCrowd, static_cast<int>(agents_.size() + obstacles_.size()) * 2);
    if (!rebuildCrowd(needed, true)) {
        world_.log().error("navigation crowd could not start");
        clear();
    }
}

void NavMesh::clear() {
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    for (NavObstacle* o : obstacles_) o->crowdIndex_ = -1;
    detour_.reset();
    polygons_ = 0;
}

bool NavMesh::rebuildCrowd(int capacity, bool fromPlacement) {
    struct Kept {
        NavAgent* agent;
        Vec3 from;
        Vec3 velocity;
    };
    std::vector<Kept> kept;
    for (NavAgent* a : agents_) {
        // An agent that has not moved since it was placed (say, woken by the scene being built while
        // the previous scene's mesh was still there) goes back to where it was authored.
        Vec3 from = (fromPlacement && a->standsWherePlaced_) ? a->placedFrom_ : a->object().position();
        kept.push_back({a, from, a->velocity()});
        a->crowdIndex_ = -1;
    }
    for (NavObstacle* o : obstacles_) o->crowdIndex_ = -1;
    if (!detour_->resetCrowd(capacity)) return false;
    for (const Kept& k : kept) {
        if (!join(*k.agent, k.from)) continue;
        if (!fromPlacement) k.agent->setVelocity(k.velocity);
    }
    for (NavObstacle* o : obstacles_)
        if (!o->onMesh()) join(*o);  // a crowd grown while joining has placed it already
    return true;
}

bool NavMesh::join(NavObstacle& obstacle) {
    if (!detour_) return false;
    Vec3 at;
    NavPolyRef ref = 0;
    if (!detour_->nearest(obstacle.object().position(), NavObstacle::kStandExtents, at, ref)) return false;
    dtCrowdAgentParams params{};
    params.radius = obstacle.radius_;
    params.height = obstacle.height_;
    const float pos[3] = {at.x, at.y, at.z};
    int index = detour_->crowd().addAgent(pos, &params);
    if (index < 0) {
        rebuildCrowd(detour_->crowdCapacity() * 2, false);
        return obstacle.onMesh();
    }
    obstacle.crowdIndex_ = index;
    return true;
}

void NavMesh::attach(NavObstacle& obstacle) {
    if (!baked_ && !world_.activeScene().empty() && !world_.switchingScene()) bake();
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
    join(obstacle);
}

void NavMesh::unplace(NavObstacle& obstacle) {
    if (obstacle.onMesh() && detour_) detour_->crowd().removeAgent(obstacle.crowdIndex_);
    obstacle.crowdIndex_ = -1;
}

void NavMesh::detach(NavObstacle& obstacle) {
    unplace(obstacle);
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle), obstacles_.end());
}

bool NavMesh::join(NavAgent& agent, Vec3 from) {
    if (!detour_) return false;
    Vec3 at;
    NavPolyRef ref = 0;
    if (!detour_->nearest(from, kPlaceExtents, at, ref)) return false;
    // The agent pushes its full settings once placed.
    dtCrowdAgentParams params{};
    params.radius = agent.radius_;
    params.height = agent.height_;
    const float pos[3] = {at.x, at.y, at.z};
    int index = detour_->crowd().addAgent(pos, &params);
    if (index < 0) {
        // Full: a crowd twice the size, with everyone on it again (this agent is attached, so it joins).
        rebuildCrowd(detour_->crowdCapacity() * 2, false);
        return agent.onMesh();
    }
    agent.placed(index, at, from);
    return true;
}

void NavMesh::attach(NavAgent& agent) {
    // The first agent after its scene loaded (the service is new): bake now, so that its first
    // destination already has a mesh. Inside the switch the scene's load bakes once it is woken.
    if (!baked_ && !world_.activeScene().empty() && !world_.switchingScene()) bake();
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    join(agent, agent.object().position());
}

void NavMesh::unplace(NavAgent& agent) {
    if (agent.onMesh() && detour_) detour_->crowd().removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void NavMesh::detach(NavAgent& agent) {
    unplace(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

int NavMesh::agentsOnCrowd() const {
    return static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](NavAgent* a) { return a->onMesh(); }));
}

bool NavMesh::findNearest(Vec3 point, float searchRadius, Vec3& out) const {
    if (!detour_) return false;
    NavPolyRef ref = 0;
    return detour_->nearest(point, {searchRadius, searchRadius, searchRadius}, out, ref);
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
    if (!detour_) return {};
    Vec3 start, end;
    NavPolyRef startRef = 0, endRef = 0;
    if (!detour_->nearest(from, kPathExtents, start, startRef) ||
        !detour_->nearest(to, kPathExtents, end, endRef))
        return {};
    auto polys = detour_->polyPath(startRef, start, endRef, end);
    if (polys.empty()) return {};
    if (polys.back() != endRef) end = detour_->closestOnPoly(polys.back(), end);
    return detour_->corners(start, end, polys.data(), static_cast<int>(polys.size()));
}

void NavMesh::advance(float scaledDt) {
    if (!baked_) bake();
    if (!detour_) return;
    for (NavAgent* a : agents_) {
        if (a->onMesh())
            a->prepare();
        else
            join(*a, a->object().position());  // still too far from the mesh: try again each frame
    }
    for (NavObstacle* o : obstacles_) {
        if (!o->onMesh() && !join(*o)) continue;
        if (!o->prepare(scaledDt)) unplace(*o);  // away from the mesh: nothing to walk around
    }
    if (scaledDt > 0) detour_->crowd().update(scaledDt, nullptr);
    for (NavAgent* a : agents_)
        if (a->onMesh()) a->place(scaledDt);
}

}  // namespace engine
