#pragma once
// Relays of scene events to calls configured in the scene: each invokes its list when its moment comes.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

/// Invokes `Enable` each time its object is enabled.
class Onenabling : public engine::Component {
public:
    engine::Event<> Enable;
    ENGINE_TYPE(Onenabling)

protected:
    void onEnable() override { Enable.invoke(); }
};

}  // namespace game
