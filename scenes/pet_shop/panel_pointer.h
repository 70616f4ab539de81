#pragma once
// The pointer on a desktop: locked to the view (mouse look, the crosshair) while the player walks the
// shop, freed while a panel, a full-screen ad or a close-up view is up so the mouse can use it, and
// locked again after.
// Side panels (the set-up list) stay up while the player walks: they leave the pointer locked.
#include <vector>

#include "engine/core/component.h"

namespace scenes::pet_shop {

class PanelPointer : public engine::Component {
public:
    /// Every shown child of these is a panel that wants the pointer.
    std::vector<engine::Handle<engine::Object>> panelCanvases;
    /// Children of those canvases that leave the pointer locked.
    std::vector<engine::Handle<engine::Object>> sidePanels;
    /// The player's look rays: switched off while a close-up view is up.
    engine::Handle<engine::Component> lookRays;

    ENGINE_INSPECT(PanelPointer, panelCanvases, sidePanels, lookRays, locked_)

    /// A panel or a close-up view is up.
    bool panelUp() const;

protected:
    void update() override;
    void onDisable() override;

private:
    void lock(bool locked);
    bool locked_ = false;
    bool applied_ = false;
};

}  // namespace scenes::pet_shop
