#include "game/ordering/ship_belt.h"

#include "engine/core/world.h"

namespace game {

namespace {
// The renderer's own copy of slot i, kept by the renderer in that slot from now on.
std::shared_ptr<engine::Material> ownMaterial(engine::Renderer* renderer, size_t i) {
    if (!renderer || !renderer->materialAt(i)) return nullptr;
    return renderer->sharedMaterials[i];
}
}  // namespace

void ShipBelt::start() {
    material = ownMaterial(beltmesh.get(), 0);
    material2 = ownMaterial(beltmesh2.get(), 1);
    if (!material)
        world().log().error("ShipBelt on '" + object().name() + "' has no belt mesh with a material");
}

void ShipBelt::MoveBelt() {
    if (!material) return;
    engine::Vec2 offset = material->getTextureOffset(kTexture);
    engine::Vec2 next{offset.x, offset.y + kStep};
    if (material2) material2->setTextureOffset(kTexture, next);
    material->setTextureOffset(kTexture, next);
}

}  // namespace game
