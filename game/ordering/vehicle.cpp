/*
 * Turns trigger and button events into a vehicle's enter and exit events, and keeps load spots as
 * a stack. In the loader, `index` is both the number of spots in use and the position of the next
 * free one.
 */
#include "game/ordering/vehicle.h"

#include "engine/core/world.h"

namespace game {

// ---- CarEnter --------------------------------------------------------------------------------

void CarEnter::start() {
    if (CarEnter_btn)
        CarEnter_btn->onClick.addListener(engine::Handle<CarEnter>(*this), &CarEnter::CarEntering);
}

void CarEnter::CarEntering() {
    // Getting back in 0.3 s after an exit ends the 0.5 s wait, so Car_Exit_Delay does not fire.
    stopRoutine("Delay");
    Car_Enter.invoke();
}

void CarEnter::CarExiting(engine::Object& /*Player*/) {
    Car_Exit.invoke();
    stopRoutine("Delay");
    startRoutine("Delay", Delay());
}

engine::Routine CarEnter::Delay() {
    co_await engine::Wait{kExitDelay};
    Car_Exit_Delay.invoke();
}

void CarEnter::onTriggerEnter(engine::Object& other) {
    if (other.compareTag("Player")) showEnter(true);
}

void CarEnter::onTriggerExit(engine::Object& other) {
    if (other.compareTag("Player")) showEnter(false);
}

void CarEnter::showEnter(bool shown) {
    if (CarEnter_btn) CarEnter_btn->object().setActive(shown);
}

// ---- CarLoader -------------------------------------------------------------------------------

engine::Object* CarLoader::GivePositionAdd() {
    if (index < 0 || index >= static_cast<int>(loadPosition.size())) return nullptr;
    // With 3 spots and `index` 2, this returns the last spot and leaves 3; the next call returns
    // null.
    return loadPosition[static_cast<size_t>(index++)].get();
}

engine::Object* CarLoader::RemovePositionMinus() {
    if (index < 1) return nullptr;
    if (index > static_cast<int>(loadPosition.size())) {
        world().log().error("CarLoader on '" + object().name() + "' counts " + std::to_string(index) +
                            " load spots in use but has " + std::to_string(loadPosition.size()));
        index = static_cast<int>(loadPosition.size());
        return nullptr;
    }
    engine::Object* spot = loadPosition[static_cast<size_t>(--index)].get();
    // The spot is already given back, even if empty. The returned object is still its child.
    return spot && spot->childCount() > 0 ? spot->child(0) : nullptr;
}

}  // namespace game
