#pragma once
// The footprint cleaning action on a footprint mess: a short wipe with its animation, then the dirt bar
// goes down, the footprint objective counts it, and the footprint goes.
#include "engine/core/component.h"

namespace game {

class GenericAction : public engine::Component {
public:
    engine::Handle<engine::Object> CleanObj;  ///< the footprint object that plays the wipe
    ENGINE_INSPECT(GenericAction, CleanObj, cleaning_)
    ENGINE_METHODS(GenericAction, cleanFootPrint)

    /// Runs the cleaning; a second call while it runs is ignored.
    void cleanFootPrint();

    static constexpr float kWipeSeconds = 1.8f;
    static constexpr float kAfterSeconds = 0.1f;
    static constexpr int kFootprintObjective = 2;

private:
    engine::Routine cleaning();
    void wiping(bool on);
    bool cleaning_ = false;
};

}  // namespace game
