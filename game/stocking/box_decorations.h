#pragma once
// Box decorations: a carton that shows one of several names, and a shirt that flies into a box.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/stocking/box_description.h"

namespace game {

class CartonBox : public engine::Component {
public:
    engine::Handle<engine::Text> NameText;
    std::vector<std::string> names;

    ENGINE_INSPECT(CartonBox, NameText, names)

protected:
    void start() override;
};

/// Flies onto one unit place of a box; the tenth (index 9) closes the box for physics again.
class ShirtScript : public engine::Component {
public:
    float speed = 30;
    engine::Handle<BoxDescription> box;

    ENGINE_INSPECT(ShirtScript, speed, box, index, movetobox)
    ENGINE_METHODS(ShirtScript, PlayToBox, MoveToBox)

    /// Takes the box's unit at `index` as its destination and plays "ShirtBox".
    void PlayToBox(BoxDescription& box, int index);
    /// Switches the animation off and starts the flight.
    void MoveToBox();

    static constexpr int kLastPlace = 9;

protected:
    void awake() override { anim = get<engine::Animator>(); }
    void update() override;

private:
    engine::Handle<engine::Object> destination;
    int index = 0;
    bool movetobox = false;
    engine::Handle<engine::Animator> anim;
};

}  // namespace game
