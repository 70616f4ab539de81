#pragma once
// Stand spaces: where a stand kit can be set up (child 0 is the real stand, child 1 the ghost shown
// while placing), with the saved "placed" flag; and the overlap probe of a stand being placed.
#include <string>

#include "engine/core/component.h"

namespace game {

class Available : public engine::Component {
public:
    bool purchased = false;  ///< a stand stands here

    ENGINE_INSPECT(Available, purchased)
    ENGINE_METHODS(Available, OnAttention, JustAvoidLeave, Purchased)

    /// Offers the space: the ghost shows and the look ray can find it, unless a stand is already here.
    void OnAttention();
    void JustAvoidLeave();
    /// Sets the stand up for good.
    void Purchased();

    /// The saved flag: the space object's name followed by "placed".
    std::string key() const;

protected:
    void start() override { Check(); }

private:
    void Check();
    void setCollider(bool on);
    void setChild(int index, bool on);
};

/// Whether the box around the object overlaps only colliders tagged `Tag`.
class StandCollisionDetection : public engine::Component {
public:
    bool green = true;
    std::string Tag = "ground";

    ENGINE_INSPECT(StandCollisionDetection, green, Tag)

protected:
    void fixedUpdate() override;
};

}  // namespace game
