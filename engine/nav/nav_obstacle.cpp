/*
 * Feeds an object's own movement into the crowd. Enabling attaches it to the NavMesh service,
 * which assigns crowdIndex_ and calls prepare() each frame before the crowd updates; disabling or
 * destroying detaches it, so the service holds no stale pointer.
 */
#include "engine/nav/nav_obstacle.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {
// Faster than this (m/s) the object was put somewhere rather than moved there.
constexpr float kTeleportSpeed = 20;

void put(Vec3 p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
}  // namespace

NavObstacle::~NavObstacle() {
    if (mesh_) mesh_->detach(*this);
}

void NavObstacle::inspect(Inspector& in) { in.fields("radius, height", radius_, height_); }

void NavObstacle::setRadius(float metres) {
    radius_ = std::clamp(metres, 0.05f, DetourMesh::kMaxAgentRadius);
}

void NavObstacle::onEnable() {
    mesh_ = &world().service<NavMesh>();
    // Otherwise the first frame after switching on again would measure a velocity from the old
    // place.
    hasLast_ = false;
    mesh_->attach(*this);
}

void NavObstacle::onDisable() {
    if (mesh_) mesh_->detach(*this);
    mesh_ = nullptr;
}

// Requires a baked mesh and a valid crowdIndex_; NavMesh::advance() joins the obstacle first and
// takes it off the crowd when this returns false.
bool NavObstacle::prepare(float dt) {
    DetourMesh& d = *mesh_->detour();
    Vec3 at;
    NavPolyRef ref = 0;
    const Vec3 p = object().position();
    if (!d.nearest(p, kStandExtents, at, ref)) return false;
    // Moving 0.1 m in 0.02 s gives 5 m/s; 1 m in that time gives 50, over the limit, and counts as
    // standing still.
    Vec3 moved = hasLast_ && dt > 0 ? (p - last_) / dt : Vec3::zero();
    if (moved.sqrLength() > kTeleportSpeed * kTeleportSpeed) moved = Vec3::zero();  // put there, not walking
    last_ = p;
    hasLast_ = true;
    dtCrowdAgent& e = *d.crowd().getEditableAgent(crowdIndex_);
    float pos[3];
    put(at, pos);
    e.corridor.reset(ref, pos);
    e.boundary.reset();
    put({p.x, at.y, p.z}, e.npos);  // where it stands, which may be just off the mesh's edge
    const Vec3 flat{moved.x, 0, moved.z};
    for (float* v : {e.vel, e.nvel, e.dvel}) put(flat, v);
    e.state = DT_CROWDAGENT_STATE_WALKING;
    e.targetState = DT_CROWDAGENT_TARGET_NONE;
    dtCrowdAgentParams params = e.params;
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = 0;  // the crowd never changes its velocity
    params.maxSpeed = 0;
    params.collisionQueryRange = radius_ * 12;
    params.pathOptimizationRange = 0;
    params.separationWeight = 0;
    params.updateFlags = 0;
    d.crowd().updateAgentParameters(crowdIndex_, &params);
    return true;
}

}  // namespace engine
