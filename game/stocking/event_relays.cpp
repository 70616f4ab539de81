/*
 * Turns trigger, button and timeline events into calls of configured event lists. The trigger
 * handlers first filter by the player tag, then invoke their list or switch the purchase button.
 * The button and timeline relays subscribe in awake, and log an error and stay silent if the
 * component they listen to is missing from their object.
 */
#include "game/stocking/event_relays.h"

#include "engine/animation/timeline.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {
bool isPlayer(const engine::Object& o) { return o.compareTag("Player"); }
// An empty handle is skipped, so the button may be left unset.
void show(engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void OnTriggerInvoke::onTriggerEnter(engine::Object& other) {
    if (!isPlayer(other)) return;
    triggerInvoke.invoke();
    world().log().info("Trigger");
}

void OnTriggerForSale::onTriggerEnter(engine::Object& other) {
    if (isPlayer(other)) eve.invoke();
}

void ColliderTriggerEvents::onTriggerEnter(engine::Object& other) {
    if (isPlayer(other)) OnEnter.invoke();
}

void ColliderTriggerEvents::onTriggerExit(engine::Object& other) {
    if (isPlayer(other)) OnExit.invoke();
}

void Triggers::onTriggerEnter(engine::Object& other) {
    if (isPlayer(other)) show(Purchase_btn, true);
}

void Triggers::onTriggerExit(engine::Object& other) {
    if (isPlayer(other)) show(Purchase_btn, false);
}

void ButtonEvents::awake() {
    auto* button = get<engine::Button>();
    if (!button) {
        world().log().error("ButtonEvents on '" + object().name() + "' has no button");
        return;
    }
    // The listeners capture a handle instead of this, so a press that comes after the relay is
    // destroyed does nothing.
    engine::Handle<ButtonEvents> self(*this);
    button->onPress.addListener([self] {
        if (self) self->onButtonPressed.invoke();
    });
    button->onRelease.addListener([self] {
        if (self) self->onButtonReleased.invoke();
    });
}

void DirectorTimeTracker::awake() {
    auto* timeline = get<engine::TimelinePlayer>();
    if (!timeline) {
        world().log().error("DirectorTimeTracker on '" + object().name() + "' has no timeline player");
        return;
    }
    // The timeline may outlive this component, so the listener checks the handle before it touches
    // a member.
    engine::Handle<DirectorTimeTracker> self(*this);
    timeline->stopped.addListener([self] {
        if (!self) return;
        self->onComplete.invoke();
        self->world().log().info(kCompletedLog);
    });
}

}  // namespace game
