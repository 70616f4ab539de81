#pragma once
// The saved state as a world service: world.service<engine::Store>() opens the store in the data
// folder, flushes about once a second while something changed, at focus loss and at quit.
#include "engine/core/service.h"
#include "engine/state/saved_state.h"

namespace engine {

class World;

class Store : public Service, public SavedState {
public:
    explicit Store(World& world);
    void endFrame(float unscaledDt) override { tick(unscaledDt); }
    void focusChanged(bool hasFocus) override {
        if (!hasFocus) flush();
    }
};

}  // namespace engine
