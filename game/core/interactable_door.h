#pragma once
// What the shop controller asks of the shop's door. The door component of the scene's interactables
// derives from this, so the core does not depend on them.
#include "engine/core/component.h"

namespace game {

class InteractableDoor : public engine::Component {
public:
    /// Opens a closed door towards `side`, closes an open one.
    virtual void InteractDoor(int side) = 0;
};

}  // namespace game
