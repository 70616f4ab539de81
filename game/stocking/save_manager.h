#pragma once
// Puts the saved shipment boxes back at the start of the shop scene, one box number every 0.2 s.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

class SaveManager : public engine::Component {
public:
    inline static engine::Handle<SaveManager> Instance;

    std::vector<engine::Template>
        furnitureboxesPrefab;  ///< box templates, indexed by BoxDescription.itemtype

    ENGINE_INSPECT(SaveManager, furnitureboxesPrefab)

    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kPerBox = 0.2f;

protected:
    void awake() override;

private:
    engine::Routine Restore();
    void restoreBox(int n);
    /// The box numbers from 1 to `total` that have a saved record, ascending.
    std::vector<int> savedBoxNumbers(int total);
};

}  // namespace game
