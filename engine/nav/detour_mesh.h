#pragma once
// Internal to engine/nav: the Detour objects behind a NavMesh (mesh, query, crowd). Detour's types are
// only declared here, so that no header of the folder pulls Detour in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

using NavPolyRef = unsigned int;  // dtPolyRef without DT_POLYREF64

struct DetourFree {
    void operator()(dtNavMesh* p) const;
    void operator()(dtNavMeshQuery* p) const;
    void operator()(dtCrowd* p) const;
    void operator()(dtQueryFilter* p) const;
};

class DetourMesh {
public:
    static constexpr float kMaxAgentRadius = 1.0f;

    /// Takes the baked tile data, which Detour links into and so must live as long as the mesh.
    static std::unique_ptr<DetourMesh> create(std::vector<unsigned char> data, std::string& error);

    /// A new, empty crowd of the given capacity (the old one and its agents are gone).
    bool resetCrowd(int capacity);
    int crowdCapacity() const { return crowdCapacity_; }
    dtCrowd& crowd() const { return *crowd_; }
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

    /// The closest mesh point within a box of the given half extents around p.
    bool nearest(Vec3 p, Vec3 halfExtents, Vec3& out, NavPolyRef& ref) const;
    /// Full polygon path between two mesh points; partial (towards the closest reachable polygon) when
    /// the end cannot be reached. Empty on failure.
    std::vector<NavPolyRef> polyPath(NavPolyRef from, Vec3 fromPos, NavPolyRef to, Vec3 toPos) const;
    /// Corners along a polygon path, start and end included.
    std::vector<Vec3> corners(Vec3 start, Vec3 end, const NavPolyRef* polys, int count) const;
    /// The closest point to p on a polygon.
    Vec3 closestOnPoly(NavPolyRef ref, Vec3 p) const;

private:
    DetourMesh() = default;

    std::vector<unsigned char> data_;
    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtQueryFilter, DetourFree> filter_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    int crowdCapacity_ = 0;
};

}  // namespace engine
