#pragma once
// A component with no behaviour of its own; scenes may carry it.
#include "engine/core/component.h"

namespace game {

class RandomlySpawnCustomer : public engine::Component {
public:
    ENGINE_TYPE(RandomlySpawnCustomer)
};

}  // namespace game
