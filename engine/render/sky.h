#pragma once
// The scene's sky: its material ("_Tint" colour, "_Exposure", "_Rotation" in degrees) and the
// environment lighting the client derives from it.
#include <memory>

#include "engine/core/service.h"
#include "engine/render/material.h"

namespace engine {

class World;

class Sky : public Service {
public:
    explicit Sky(World&);

    /// The sky material in use; a scene may put its own here.
    std::shared_ptr<Material> material;

    /// Asks the client to recompute the ambient light from the sky as it is now.
    void updateEnvironment() { ++environmentVersion_; }
    /// Counts updateEnvironment calls, so the client sees when one happened.
    unsigned environmentVersion() const { return environmentVersion_; }

private:
    unsigned environmentVersion_ = 0;
};

}  // namespace engine
