/*
 * Turns a triangle soup into the bytes of a single Detour tile. Input is checked first, then
 * flattened and measured to get the voxel grid, and Recast's stages follow in a fixed order:
 * spans, regions, contours, polygons, height detail, packing. Each stage reads what the previous
 * ones built, so a failure returns at once with a message in error and data still empty. The
 * Recast objects sit in RecastPtr, which frees them on those early returns too.
 */
#include "engine/nav/nav_bake.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Keeps Recast's own error lines so a failed bake can say why.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // A later error replaces an earlier one, so fail() reports the last error Recast logged before
    // the stage gave up.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

// One overload per Recast type: the pointer's static type picks the matching rcFree function, so a
// new kind of object in a RecastPtr needs its own overload here.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// A bake of more cells than this is a scene mistake (a huge ground plane), not a shop.
constexpr long long kMaxCells = 16'000'000;

rcConfig makeConfig(const NavBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlopeDegrees;
    // Rounding goes against the agent: height and radius up, climb down, so the mesh does not
    // promise room or steps the agent lacks. With 0.15 m cells both ways, a height of 2 m becomes
    // 14 cells, a climb of 0.4 m becomes 2 and a radius of 0.4 m becomes 3.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    c.maxSimplificationError = s.maxSimplificationError;
    c.minRegionArea = s.minRegionArea;
    c.mergeRegionArea = s.mergeRegionArea;
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = 6 * s.cellSize;
    c.detailSampleMaxError = s.cellHeight;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    // Needs the bounds and cell size set above. The grid's height is its extent along z, not
    // upwards.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Returns an empty string when the geometry is usable. It has to run before any Recast call, since
// those follow the indices without checking them.
std::string validate(const NavGeometry& g) {
    if (g.triangles.empty()) return "no static geometry to bake";
    if (g.triangles.size() % 3 != 0) return "triangle index count is not a multiple of 3";
    const int n = static_cast<int>(g.vertices.size());
    for (int i : g.triangles)
        if (i < 0 || i >= n) return "triangle index " + std::to_string(i) + " out of range";
    // Recast sizes its grid from the bounds: one point at infinity or NaN would size it at random.
    for (int i = 0; i < n; ++i) {
        const Vec3 v = g.vertices[static_cast<size_t>(i)];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "vertex " + std::to_string(i) + " is not finite";
    }
    return {};
}

// Voxelises the triangles and keeps the spans an agent can stand on.
RecastPtr<rcCompactHeightfield> buildCompact(BakeContext& ctx, const rcConfig& c, const NavGeometry& g,
                                             const std::vector<float>& flat) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return {};
    const float* verts = flat.data();
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = g.triangleCount();
    // Zero is Recast's unwalkable area. Triangles that are too steep or face down keep it but are
    // still rasterised, so they block the way without being walkable.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, g.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *solid, c.walkableClimb))
        return {};
    // This filter can turn spans walkable again so that agents step over kerbs, so it runs before
    // the ledge filter, whose result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return {};
    // Pulls the walkable area in from walls and edges by the agent's radius, so the agent's centre
    // may follow the mesh border. It must precede the regions, which are grown from what is left,
    // using the distance field.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea)) return {};
    return chf;
}

}  // namespace

NavBakeResult bakeNavMeshData(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavBakeResult result;
    result.error = validate(geometry);
    if (!result.error.empty()) return result;

    std::vector<float> flat;  // Recast reads x, y, z triples
    flat.reserve(geometry.vertices.size() * 3);
    for (Vec3 v : geometry.vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    float bmin[3], bmax[3];
    // Validation guarantees at least one vertex here: there are triangles and their indices are in
    // range.
    rcCalcBounds(flat.data(), static_cast<int>(geometry.vertices.size()), bmin, bmax);
    // Voxel tops are rounded up; without a nudge a floor whose height is a whole number of cells above
    // the lowest point lands a cell high by float rounding.
    bmin[1] += 0.01f * settings.cellHeight;
    const rcConfig cfg = makeConfig(settings, bmin, bmax);
    // Widened before multiplying, as the product could overflow an int. At 0.2 m cells, 800 x 800
    // m gives 4000 x 4000 cells, exactly the limit, and still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        result.error = "static geometry spans " + std::to_string(cfg.width) + " x " +
                       std::to_string(cfg.height) + " cells, more than a bake allows";
        return result;
    }

    BakeContext ctx;
    auto fail = [&](const char* stage) {
        result.error = std::string(stage) + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return result;
    };
    auto chf = buildCompact(ctx, cfg, geometry, flat);
    if (!chf) return fail("voxelising the geometry failed");
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing walkable contours failed");
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return fail("building polygons failed");
    // Recast counts an empty mesh as success, so this case needs its own message.
    if (mesh->npolys == 0) {
        result.error = "no walkable surface in the static geometry";
        return result;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("building the height detail failed");

    // Flags 0 would exclude every polygon from queries.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = 1;
    // Recast lifts the height detail one cell above the voxel tops; lowered, agents stand on the floor.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;

    // These pointers are borrowed: mesh and detail must stay alive until the packing call returns.
    // The agent's sizes go in as metres here, not as the cell counts in cfg.
    dtNavMeshCreateParams p{};
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentClimb;
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        result.error = "packing the navigation mesh failed (too many vertices for one tile?)";
        return result;
    }
    // The only place data is filled, so non-empty data means that every stage succeeded. Detour
    // allocated the buffer, hence the copy and dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    result.polygons = mesh->npolys;
    return result;
}

}  // namespace engine
