/*
 * Owns the Detour mesh, query, filter and crowd, and turns Detour's status codes and float arrays
 * into plain results. create() makes everything but the crowd, which exists only after
 * resetCrowd(). A route is found in steps: nearest() gives a point and its polygon, polyPath()
 * joins two polygons, and corners() turns that polygon list into points to walk through.
 */
#include "engine/nav/detour_mesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <type_traits>

namespace engine {

// The header names the type without including Detour, and arrays of it are passed straight to
// Detour here, so a 64-bit build of Detour has to stop at compile time.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "Detour must use 32-bit polygon references");

namespace {
constexpr int kQueryNodes = 4096;
// Detour takes points as float[3].
struct F3 {
    // Used as a temporary in a call, F3(p).v stays valid until that call returns; don't keep the
    // pointer.
    float v[3];
    explicit F3(Vec3 p) : v{p.x, p.y, p.z} {}
};
// A longer route is cut at this many polygons and then ends before its goal, like a partial one.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 512;
}  // namespace

void DetourFree::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void DetourFree::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void DetourFree::operator()(dtCrowd* p) const { dtFreeCrowd(p); }
// The filter comes from plain new in create(), not from a Detour allocator, hence delete.
void DetourFree::operator()(dtQueryFilter* p) const { delete p; }

std::unique_ptr<DetourMesh> DetourMesh::create(std::vector<unsigned char> data, std::string& error) {
    std::unique_ptr<DetourMesh> m(new DetourMesh);
    m->data_ = std::move(data);
    m->mesh_.reset(dtAllocNavMesh());
    // Flag 0: the vector keeps the data; Detour must not free it.
    if (!m->mesh_ || dtStatusFailed(m->mesh_->init(m->data_.data(), static_cast<int>(m->data_.size()), 0))) {
        error = "the baked data did not load as a navigation mesh";
        return nullptr;
    }
    m->query_.reset(dtAllocNavMeshQuery());
    if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_.get(), kQueryNodes))) {
        error = "the navigation query could not start";
        return nullptr;
    }
    m->filter_.reset(new dtQueryFilter);
    return m;
}

bool DetourMesh::resetCrowd(int capacity) {
    crowd_.reset(dtAllocCrowd());
    // Zeroed first, so a failed init leaves the capacity at 0.
    crowdCapacity_ = 0;
    // The crowd is set up for agents up to kMaxAgentRadius, which is why NavAgent::setRadius
    // clamps to it.
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_.get())) return false;
    // Medium quality avoidance: enough for a shop's aisles, a quarter of the default's cost.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    // Slot 0 is the one NavAgent::pushParams selects with obstacleAvoidanceType.
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    crowdCapacity_ = capacity;
    return true;
}

bool DetourMesh::nearest(Vec3 p, Vec3 halfExtents, Vec3& out, NavPolyRef& ref) const {
    ref = 0;
    float pt[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. On false, out is untouched.
    if (dtStatusFailed(query_->findNearestPoly(F3(p).v, F3(halfExtents).v, filter_.get(), &ref, pt)) ||
        ref == 0)
        return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
}

std::vector<NavPolyRef> DetourMesh::polyPath(NavPolyRef from, Vec3 fromPos, NavPolyRef to, Vec3 toPos) const {
    std::vector<NavPolyRef> path(kMaxPathPolys);
    int n = 0;
    if (dtStatusFailed(query_->findPath(from, to, F3(fromPos).v, F3(toPos).v, filter_.get(), path.data(), &n,
                                        kMaxPathPolys)))
        n = 0;
    // Trims the buffer to the polygons found, none after a failure. Callers spot a partial path by
    // its last polygon differing from the requested one.
    path.resize(static_cast<size_t>(n));
    return path;
}

std::vector<Vec3> DetourMesh::corners(Vec3 start, Vec3 end, const NavPolyRef* polys, int count) const {
    std::vector<float> pts(kMaxCorners * 3);
    int n = 0;
    if (count <= 0 || dtStatusFailed(query_->findStraightPath(F3(start).v, F3(end).v, polys, count,
                                                              pts.data(), nullptr, nullptr, &n, kMaxCorners)))
        return {};
    std::vector<Vec3> out(static_cast<size_t>(n));
    // Points are packed as x, y, z, so corner 2 sits at floats 6 to 8.
    for (int i = 0; i < n; ++i) out[i] = {pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]};
    return out;
}

Vec3 DetourMesh::closestOnPoly(NavPolyRef ref, Vec3 p) const {
    // Starts as p, so a lookup that fails without writing a result gives p back.
    float out[3] = {p.x, p.y, p.z};
    query_->closestPointOnPoly(ref, F3(p).v, out, nullptr);
    return {out[0], out[1], out[2]};
}

}  // namespace engine
