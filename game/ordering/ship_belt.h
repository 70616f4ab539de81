#pragma once
// A conveyor belt: its surface slides a step each frame, on both of its belt meshes together.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class ShipBelt : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;   ///< first material of beltmesh, taken on the first frame
    std::shared_ptr<engine::Material> material2;  ///< second material of beltmesh2, taken on the first frame
    engine::Handle<engine::Renderer> beltmesh;
    engine::Handle<engine::Renderer> beltmesh2;

    ENGINE_INSPECT(ShipBelt, beltmesh, beltmesh2)
    ENGINE_METHODS(ShipBelt, MoveBelt)

    void MoveBelt();

    static constexpr const char* kTexture = "_MainTex";
    static constexpr float kStep = 0.03f;  ///< of a texture repeat per frame

protected:
    void start() override;
    void update() override { MoveBelt(); }
};

}  // namespace game
