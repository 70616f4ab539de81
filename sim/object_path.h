#pragma once
// Object paths as the automation protocol names them: "/"-separated names from the scene root
// ("Canvas/HUD/Cash"), with "[i]" picking the i-th (0-based) of siblings that share a name
// ("Racks/Slot[2]"). A bare name is the first of its kind: "Slot" and "Slot[0]" are the same object.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace sim {

struct PathLookup {
    engine::Object* object = nullptr;
    std::string error;       ///< why nothing was found; empty when object is set
    bool malformed = false;  ///< the path cannot name any object (empty, or an empty name in it)
};

/// Finds the object at the path among every object of the world, active or not.
PathLookup resolvePath(const engine::World& world, std::string_view path);

/// The path that resolvePath reads back as this object. "[i]" appears only where a sibling shares the
/// name (or where the name itself ends like an index).
std::string pathOf(const engine::Object& object);

}  // namespace sim
