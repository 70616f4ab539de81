#pragma once
// The navigation service: bakes a walkable mesh from the scene's static geometry when a scene has
// loaded, answers point and path queries on it, and moves every NavAgent on one crowd each frame,
// steering them around each other and around every NavObstacle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

class DetourMesh;
class NavAgent;
class NavObstacle;
class World;

class NavMesh : public Service {
public:
    /// Fills the geometry of the scene's static, blocking surfaces.
    using GeometrySource = std::function<void(World&, NavGeometry&)>;

    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Where bake() takes its triangles from; by default the physics world's static colliders.
    void setGeometrySource(GeometrySource source) { source_ = std::move(source); }
    const NavBakeSettings& settings() const { return settings_; }
    /// Takes effect at the next bake.
    void setSettings(const NavBakeSettings& settings) { settings_ = settings; }

    /// Bakes from the geometry source. Returns whether a mesh came out; when none does, an error is
    /// logged, the old mesh is dropped and agents wait for the next bake.
    bool bake();
    /// Bakes from the given triangles (tools and tests).
    bool bake(const NavGeometry& geometry);
    /// Drops the mesh; agents keep their places and wait for the next bake.
    void clear();
    bool hasMesh() const { return detour_ != nullptr; }
    int polygonCount() const { return polygons_; }

    /// The closest mesh point within `searchRadius` (a box of that half size) around `point`.
    bool findNearest(Vec3 point, float searchRadius, Vec3& out) const;
    /// Corners of the shortest path on the mesh, both ends included. When `to` cannot be reached the
    /// path ends at the reachable point closest to it; empty when either end is off the mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

    /// Agents currently on the crowd (switched on, mesh baked, placed); obstacles are not counted.
    int agentsOnCrowd() const;

    void sceneLoaded() override { bake(); }
    /// Moves the agents. A service made while no scene is loaded (tools, tests) bakes here on its
    /// first frame; one made by an agent after a scene loaded baked when that agent switched on.
    void advance(float scaledDt) override;

private:
    friend class NavAgent;
    friend class NavObstacle;

    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    void attach(NavObstacle& obstacle);
    void detach(NavObstacle& obstacle);
    /// Puts an obstacle on the crowd where its object stands; false when it stands away from the mesh.
    bool join(NavObstacle& obstacle);
    void unplace(NavObstacle& obstacle);
    /// Takes an agent off the crowd; it stays attached and joins again once near the mesh.
    void unplace(NavAgent& agent);
    /// Puts an agent on the crowd at the mesh point nearest `from`; false when there is none near.
    bool join(NavAgent& agent, Vec3 from);
    /// A new crowd of the given capacity with every attached agent placed again.
    bool rebuildCrowd(int capacity, bool fromPlacement);
    void install(std::unique_ptr<DetourMesh> mesh, int polygons);
    DetourMesh* detour() const { return detour_.get(); }

    World& world_;
    NavBakeSettings settings_;
    GeometrySource source_;
    std::unique_ptr<DetourMesh> detour_;
    int polygons_ = 0;
    bool baked_ = false;                   // a bake ran, whatever came of it
    std::vector<NavAgent*> agents_;        // switched-on agents in the order they were switched on
    std::vector<NavObstacle*> obstacles_;  // the same for obstacles
};

}  // namespace engine
