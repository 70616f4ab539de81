/*
 * Sets the sky's starting properties, since ones left unset would read as clear or 0.
 */
#include "engine/render/sky.h"

namespace engine {

Sky::Sky(World&) : material(std::make_shared<Material>("Skybox")) {
    material->setColor("_Tint", Color{0.5f, 0.5f, 0.5f, 0.5f});
    material->setFloat("_Exposure", 1);
    material->setFloat("_Rotation", 0);
}

}  // namespace engine
