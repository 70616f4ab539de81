#pragma once
// A walker on the navigation mesh. While switched on it stands on the mesh and the NavMesh service
// moves its object along the path to its destination each frame (after routines), keeping it on the
// mesh surface and turning it towards where it walks. Whether it has arrived is the caller's test:
// the agent keeps its destination after reaching it.
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMesh;

class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    std::string_view typeName() const override { return "NavAgent"; }
    void inspect(Inspector& in) override;

    /// Plans a path to the mesh point nearest `target` and walks it. False when the agent is switched
    /// off or the target is off the mesh (the old path stays). An agent that waits for the mesh keeps
    /// the destination and plans it once it is placed, also returning false.
    bool setDestination(Vec3 target);
    /// The destination on the mesh (as requested while no path was planned yet).
    Vec3 destination() const;

    /// A stopped agent slows down at its acceleration and stands; resuming walks on along its path.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

    /// Current velocity (m/s). Setting it (to zero: stop dead) replaces it; the agent then accelerates
    /// again unless stopped.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    /// Top walking speed (m/s), typically 3.5; may change every frame (root-motion walkers).
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond) { speed_ = metresPerSecond < 0 ? 0 : metresPerSecond; }
    /// m/s², typically 8.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecond2) {
        acceleration_ = metresPerSecond2 < 0 ? 0 : metresPerSecond2;
    }
    /// How fast the object turns towards its walking direction (degrees/s, typically 120; 0: never).
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) {
        angularSpeed_ = degreesPerSecond < 0 ? 0 : degreesPerSecond;
    }
    /// The agent stops this far (along the path) short of its destination (m, default 0).
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres < 0 ? 0 : metres; }
    /// Size for avoiding other agents (m); the mesh itself is baked for one agent size.
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres) { height_ = metres > 0.1f ? metres : 0.1f; }

    /// Distance along the path to the destination; 0 without a destination, infinity while the path is
    /// not known yet.
    float remainingDistance() const;
    /// A destination was given and its path is not planned yet.
    bool pathPending() const;
    bool hasPath() const;
    /// Corners of the current path from the agent's position to the destination (empty without a path).
    std::vector<Vec3> corners() const;

    /// Jumps to the mesh point nearest `position`, keeping the destination. False when switched off or
    /// no mesh point is near.
    bool warp(Vec3 position);
    /// On the crowd: switched on, mesh baked and placed.
    bool onMesh() const { return crowdIndex_ >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavMesh;

    static constexpr float kUnknown = std::numeric_limits<float>::infinity();

    bool plan(Vec3 target);
    /// Speed the crowd is given this frame: 0 when stopped or within the stopping distance.
    float effectiveSpeed() const;
    void pushParams();
    /// Before the crowd moves: follows the object if something else moved it, and pushes settings.
    void prepare();
    /// After the crowd moved: places and turns the object.
    void place(float dt);
    /// Without a stopping distance, stands on the end once close to it.
    void arriveIfClose();
    /// Put on the crowd at `at`, from the point it was asked to stand (`from`).
    void placed(int crowdIndex, Vec3 at, Vec3 from);

    NavMesh* mesh_ = nullptr;  // the world's service; set while switched on
    int crowdIndex_ = -1;
    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angularSpeed_ = 120;
    float stoppingDistance_ = 0;
    float radius_ = 0.4f;
    float height_ = 2;
    bool stopped_ = false;
    bool hasDestination_ = false;
    Vec3 destination_;
    Vec3 lastPlaced_;  // where the crowd last put the object
    Vec3 placedFrom_;  // the position the agent was placed from, for a bake that replaces the mesh
    bool standsWherePlaced_ = false;  // placed and not moved since
};

}  // namespace engine
