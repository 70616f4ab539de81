#include "engine/nav/nav_agent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

// Where a destination is looked for on the mesh around the point given.
constexpr Vec3 kTargetExtents{2, 4, 2};
// The crowd's path corridor holds fewer polygons than this; longer paths are cut and replanned.
constexpr size_t kCorridorPolys = 255;
// Moves smaller than this (m) are rounding in the transform, not someone moving the object.
constexpr float kMovedSqr = 1e-6f;
// Slower than this (m/s) the agent does not turn: it has no walking direction to face.
constexpr float kTurnSpeedSqr = 0.01f;
// Without a stopping distance, an agent this close (m, along the path) to the end stands on it: the
// crowd slows down in proportion to the distance left and would only creep closer.
constexpr float kArrivalSnap = 0.05f;

Vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }
void put(Vec3 p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavAgent::~NavAgent() {
    if (mesh_) mesh_->detach(*this);
}

void NavAgent::inspect(Inspector& in) {
    in.fields("speed, acceleration, angularSpeed, stoppingDistance, radius, height, isStopped, destination",
              speed_, acceleration_, angularSpeed_, stoppingDistance_, radius_, height_, stopped_,
              destination_);
}

void NavAgent::onEnable() {
    mesh_ = &world().service<NavMesh>();
    mesh_->attach(*this);
}

void NavAgent::onDisable() {
    // Switching off drops the path; the object stays where it is.
    if (mesh_) mesh_->detach(*this);
    mesh_ = nullptr;
    hasDestination_ = false;
    standsWherePlaced_ = false;
}

void NavAgent::setRadius(float metres) { radius_ = std::clamp(metres, 0.05f, DetourMesh::kMaxAgentRadius); }

bool NavAgent::setDestination(Vec3 target) {
    if (!mesh_) return false;
    if (!onMesh()) {
        hasDestination_ = true;
        destination_ = target;
        return false;
    }
    return plan(target);
}

// Plans the whole path here rather than asking the crowd, which would plan over the next frames: the
// path and its corners are known as soon as the destination is set (a guide line draws them at once).
bool NavAgent::plan(Vec3 target) {
    DetourMesh& d = *mesh_->detour();
    const dtCrowdAgent& ag = *d.crowd().getAgent(crowdIndex_);
    Vec3 goal;
    NavPolyRef goalRef = 0;
    if (!d.nearest(target, kTargetExtents, goal, goalRef)) return false;
    auto polys = d.polyPath(ag.corridor.getFirstPoly(), vec(ag.npos), goalRef, goal);
    if (polys.empty()) return false;
    if (polys.size() > kCorridorPolys) polys.resize(kCorridorPolys);
    const bool partial = polys.back() != goalRef;
    const Vec3 end = partial ? d.closestOnPoly(polys.back(), goal) : goal;

    dtCrowdAgent& e = *d.crowd().getEditableAgent(crowdIndex_);
    float endPos[3];
    put(end, endPos);
    e.corridor.setCorridor(endPos, polys.data(), static_cast<int>(polys.size()));
    e.boundary.reset();
    e.partial = partial;
    // The crowd replans a partial path towards targetRef by itself, as it does for its own plans.
    e.targetRef = goalRef;
    put(goal, e.targetPos);
    e.targetPathqRef = DT_PATHQ_INVALID;
    e.targetReplan = false;
    e.targetReplanTime = 0;
    e.targetState = DT_CROWDAGENT_TARGET_VALID;
    hasDestination_ = true;
    destination_ = goal;
    return true;
}

Vec3 NavAgent::destination() const {
    if (onMesh() && hasDestination_) return vec(mesh_->detour()->crowd().getAgent(crowdIndex_)->targetPos);
    return hasDestination_ ? destination_ : object().position();
}

Vec3 NavAgent::velocity() const {
    return onMesh() ? vec(mesh_->detour()->crowd().getAgent(crowdIndex_)->vel) : Vec3::zero();
}

void NavAgent::setVelocity(Vec3 v) {
    if (!onMesh()) return;
    dtCrowdAgent& e = *mesh_->detour()->crowd().getEditableAgent(crowdIndex_);
    put(v, e.vel);
    put(v, e.nvel);
}

bool NavAgent::hasPath() const {
    if (!onMesh() || !hasDestination_) return false;
    unsigned char s = mesh_->detour()->crowd().getAgent(crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_VALID || pending(s);
}

bool NavAgent::pathPending() const {
    if (!hasDestination_) return false;
    return !onMesh() || pending(mesh_->detour()->crowd().getAgent(crowdIndex_)->targetState);
}

std::vector<Vec3> NavAgent::corners() const {
    if (!hasPath()) return {};
    const DetourMesh& d = *mesh_->detour();
    const dtPathCorridor& c = d.crowd().getAgent(crowdIndex_)->corridor;
    return d.corners(vec(c.getPos()), vec(c.getTarget()), c.getPath(), c.getPathCount());
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    if (!hasPath()) return kUnknown;
    auto pts = corners();
    float sum = 0;
    for (size_t i = 1; i < pts.size(); ++i) sum += distance(pts[i - 1], pts[i]);
    return sum;
}

bool NavAgent::warp(Vec3 position) {
    if (!onMesh()) return false;
    DetourMesh& d = *mesh_->detour();
    Vec3 at;
    NavPolyRef ref = 0;
    if (!d.nearest(position, kTargetExtents, at, ref)) return false;
    dtCrowdAgent& e = *d.crowd().getEditableAgent(crowdIndex_);
    float pos[3];
    put(at, pos);
    e.corridor.reset(ref, pos);
    e.boundary.reset();
    put(at, e.npos);
    for (float* v : {e.vel, e.nvel, e.dvel}) put(Vec3::zero(), v);
    e.state = DT_CROWDAGENT_STATE_WALKING;
    e.targetState = DT_CROWDAGENT_TARGET_NONE;
    object().setPosition(at);
    lastPlaced_ = object().position();
    if (hasDestination_ && !plan(destination_)) hasDestination_ = false;
    return true;
}

float NavAgent::effectiveSpeed() const {
    if (stopped_) return 0;
    if (stoppingDistance_ <= 0 || !hasPath()) return speed_;
    // Brakes at the agent's acceleration so that it comes to rest at the stopping distance.
    float left = remainingDistance() - stoppingDistance_;
    if (left <= 0) return 0;
    return std::min(speed_, std::sqrt(2 * acceleration_ * left));
}

void NavAgent::pushParams() {
    dtCrowd& crowd = mesh_->detour()->crowd();
    dtCrowdAgentParams p = crowd.getAgent(crowdIndex_)->params;
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = effectiveSpeed();
    p.collisionQueryRange = radius_ * 12;
    p.pathOptimizationRange = radius_ * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    crowd.updateAgentParameters(crowdIndex_, &p);
}

void NavAgent::placed(int crowdIndex, Vec3 at, Vec3 from) {
    crowdIndex_ = crowdIndex;
    object().setPosition(at);
    lastPlaced_ = object().position();
    placedFrom_ = from;
    standsWherePlaced_ = true;
    pushParams();
    if (hasDestination_ && !plan(destination_)) hasDestination_ = false;
}

void NavAgent::prepare() {
    // Someone else moved the object (a teleport by game code): the agent follows it.
    if ((object().position() - lastPlaced_).sqrLength() > kMovedSqr) {
        standsWherePlaced_ = false;
        if (!warp(object().position())) {
            mesh_->unplace(*this);  // moved away from the mesh: waits there, keeping its destination
            return;
        }
    }
    pushParams();
}

void NavAgent::arriveIfClose() {
    if (stoppingDistance_ > 0 || stopped_ || !hasPath() || remainingDistance() > kArrivalSnap) return;
    dtCrowdAgent& e = *mesh_->detour()->crowd().getEditableAgent(crowdIndex_);
    if (e.corridor.getPathCount() < 1) return;
    float end[3];
    put(vec(e.corridor.getTarget()), end);
    // A corridor of the end polygon alone, from the end to the end: the path is walked.
    e.corridor.reset(e.corridor.getLastPoly(), end);
    put(vec(end), e.npos);
    for (float* v : {e.vel, e.nvel, e.dvel}) put(Vec3::zero(), v);
}

void NavAgent::place(float dt) {
    arriveIfClose();
    const dtCrowdAgent& ag = *mesh_->detour()->crowd().getAgent(crowdIndex_);
    const Vec3 p = vec(ag.npos);
    if ((p - lastPlaced_).sqrLength() > kMovedSqr) standsWherePlaced_ = false;
    object().setPosition(p);
    lastPlaced_ = object().position();

    const Vec3 flat{ag.vel[0], 0, ag.vel[2]};
    if (angularSpeed_ <= 0 || dt <= 0 || flat.sqrLength() < kTurnSpeedSqr) return;
    const Quat target = Quat::lookRotation(flat);
    const Quat now = object().rotation();
    const float left = angle(now, target), turn = angularSpeed_ * dt;
    object().setRotation(left <= turn ? target : slerp(now, target, turn / left));
}

}  // namespace engine
