#pragma once
// The bin's lid and drop point: where a binned box flies to.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace game {

class BinManager : public engine::Component {
public:
    inline static engine::Handle<BinManager> Instance;

    engine::Handle<engine::Object> bin_place_Position;  ///< where binned things go

    ENGINE_INSPECT(BinManager, bin_place_Position, anim)
    ENGINE_METHODS(BinManager, BinLocation, Animating)

    /// Opens the lid and returns the drop point.
    engine::Object* BinLocation();
    void Animating(const std::string& state);

    engine::Handle<engine::Animator> anim;  ///< the lid; states "Open" and "Close"

protected:
    void awake() override;
};

}  // namespace game
