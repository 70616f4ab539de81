/*
 * Tracks tagged items through trigger events and refreshes the highlight as the list changes. Each
 * frame, update also sweeps out entries that fail present, which covers items that vanish without
 * an exit event.
 */
#include "game/ordering/cargo_checker.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

namespace {
// A disabled collider counts as absent, just like a missing one or a destroyed object.
bool present(const engine::Handle<engine::Object>& item) {
    if (!item) return false;
    const engine::Collider* collider = item->get<engine::Collider>();
    return collider && collider->enabled();
}
}  // namespace

void CargoChecker::start() {
    highlightObject = engine::Handle<engine::Outline>(get<engine::Outline>());
    if (!highlightObject)
        world().log().error("CargoChecker on '" + object().name() + "' has no highlight beside it");
    UpdateHighlight();
}

void CargoChecker::update() {
    // Runs backwards so that an erase shifts only entries already checked; none is skipped.
    for (size_t i = itemsInTrigger.size(); i-- > 0;) {
        if (present(itemsInTrigger[i])) continue;
        itemsInTrigger.erase(itemsInTrigger.begin() + static_cast<std::ptrdiff_t>(i));
        UpdateHighlight();
    }
}

void CargoChecker::onTriggerEnter(engine::Object& other) {
    if (!other.compareTag(kItemTag)) return;
    itemsInTrigger.emplace_back(other);
    UpdateHighlight();
}

void CargoChecker::onTriggerExit(engine::Object& other) {
    // Removes one entry per exit, matching the one added by each enter.
    auto it = std::find_if(itemsInTrigger.begin(), itemsInTrigger.end(),
                           [&other](const auto& item) { return item.get() == &other; });
    if (it != itemsInTrigger.end()) itemsInTrigger.erase(it);
    UpdateHighlight();
}

void CargoChecker::UpdateHighlight() {
    if (engine::Outline* highlight = highlightObject.get()) highlight->setEnabled(!itemsInTrigger.empty());
}

}  // namespace game
