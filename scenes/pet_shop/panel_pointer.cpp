/*
 * On each update, works out from ads, look rays and shown panels whether the pointer should be
 * locked, and tells the input service only when the answer changes.
 */
#include "scenes/pet_shop/panel_pointer.h"

#include <algorithm>

#include "engine/ads/ad_overlay.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace scenes::pet_shop {

bool PanelPointer::panelUp() const {
    if (engine::ads::AdOverlay::fullScreenShown(world())) return true;  // its close button needs the mouse
    engine::Component* rays = lookRays.get();
    // An unset handle is skipped, so without look rays only ads and panels can free the pointer.
    if (rays && !rays->isActiveAndEnabled()) return true;
    for (const auto& canvas : panelCanvases) {
        if (!canvas || !canvas->activeInHierarchy()) continue;
        for (int i = 0; i < canvas->childCount(); ++i) {
            engine::Object* panel = canvas->child(i);
            if (!panel || !panel->activeSelf()) continue;
            bool side = std::any_of(sidePanels.begin(), sidePanels.end(),
                                    [&](const auto& s) { return s.get() == panel; });
            if (!side) return true;
        }
    }
    return false;
}

void PanelPointer::update() {
    bool wanted = !panelUp();
    // applied_ is false until the first call, so the starting state is sent even when it equals
    // locked_.
    if (!applied_ || wanted != locked_) lock(wanted);
}

void PanelPointer::onDisable() {
    // The next scene (the menu) starts with a free pointer.
    if (applied_) lock(false);
    // Makes the first update after enabling again send its state afresh.
    applied_ = false;
}

void PanelPointer::lock(bool locked) {
    auto& input = world().service<engine::Input>();
    input.setPointerLocked(locked);
    input.setPointerVisible(!locked);
    locked_ = locked;
    applied_ = true;
}

}  // namespace scenes::pet_shop
