#pragma once
// A decorative carton that shows one of several names, picked at random.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class CartonBox : public engine::Component {
public:
    engine::Handle<engine::Text> NameText;
    std::vector<std::string> names;

    ENGINE_INSPECT(CartonBox, NameText, names)

protected:
    void start() override;
};

}  // namespace game
