#pragma once
// A cargo zone: its highlight is on exactly while items lie in its volume. Items that are destroyed or
// lose their collider inside it are dropped from the list within a frame, leave event or not.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/shape.h"

namespace game {

class CargoChecker : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> itemsInTrigger;  ///< bodies tagged "item" inside
    engine::Handle<engine::Outline> highlightObject;  ///< on the same object, taken on the first frame

    ENGINE_INSPECT(CargoChecker, itemsInTrigger, highlightObject)
    ENGINE_METHODS(CargoChecker, UpdateHighlight)

    void UpdateHighlight();

    static constexpr const char* kItemTag = "item";

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;
};

}  // namespace game
