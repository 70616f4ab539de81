#pragma once
// Small markers the look-ray hub reads on what it targets: the kind of a cleanable (Naming) and the
// green/red outline of a rack zone (Coloring).
#include <string>

#include "engine/core/component.h"
#include "engine/render/shape.h"

namespace game {

/// What a cleanable or a piece of trash is: "floor", "paper", "trash".
class Naming : public engine::Component {
public:
    std::string Tag;
    ENGINE_INSPECT(Naming, Tag)
};

/// The outline of a rack zone while a crate is aimed at it: green fits, red does not.
class Coloring : public engine::Component {
public:
    engine::Handle<engine::Outline> Hl;
    ENGINE_INSPECT(Coloring, Hl)
    ENGINE_METHODS(Coloring, Yes, No, Off)

    void Yes();
    void No();
    void Off();

private:
    void set(bool on, engine::Color color);
};

/// A sheet of paper the paper button turns over (the cleaning code implements it).
class Turnable {
public:
    virtual ~Turnable() = default;
    virtual void Turn() = 0;
};

}  // namespace game
