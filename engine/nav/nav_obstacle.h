#pragma once
// Someone the walkers steer around who does not walk on the mesh himself: the player. While switched
// on it stands on the crowd as an agent the crowd never moves; each frame it takes its object's place
// and the velocity the object moved at, so walkers see where it stands and where it goes.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMesh;

class NavObstacle : public Component {
public:
    NavObstacle() = default;
    ~NavObstacle() override;

    std::string_view typeName() const override { return "NavObstacle"; }
    void inspect(Inspector& in) override;

    /// The room it takes (m): walkers keep their own radius plus this from its middle.
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres) { height_ = metres > 0.1f ? metres : 0.1f; }

    /// On the crowd: switched on, mesh baked and near the mesh.
    bool onMesh() const { return crowdIndex_ >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavMesh;

    /// How far from the mesh the object may stand (a box of this half size) and still be avoided: a
    /// little more than the mesh keeps off the walls, so someone by a wall counts, and someone behind
    /// a counter, off the mesh, does not stand in the way of the walkers at its front.
    static constexpr Vec3 kStandExtents{0.5f, 2, 0.5f};

    /// Before the crowd moves: stands where its object stands, moving as the object moved since the
    /// last frame. False when the object is away from the mesh.
    bool prepare(float dt);

    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    float radius_ = 0.4f;
    float height_ = 2;
    Vec3 last_;
    bool hasLast_ = false;
};

}  // namespace engine
