/*
 * Connects a component to its world: enabling goes to the world itself, routines to its scheduler
 * with this component as owner. Both are reached through object_, so the component must be
 * attached first; isActiveAndEnabled alone tests for that.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so code it runs from here sees the new state.
    enabled_ = enabled;
    if (enabled) {
        world().enableComponent(*this);
    } else {
        world().disableComponent(*this);
    }
}

RoutineId Component::startRoutine(Routine routine) { return startRoutine("", std::move(routine)); }

RoutineId Component::startRoutine(std::string name, Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start
    // routines.
    if (!object_->activeInHierarchy()) {
        world().log().warning("routine '" + name + "' not started: '" + object_->name() + "' is inactive");
        return {};
    }
    // The first stretch runs now; a destroy it asks for outside a frame must not free this component.
    World::CallbackScope scope(world(), false);
    return world().scheduler().start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }
void Component::stopRoutine(std::string_view name) { world().scheduler().stopNamed(this, name); }
void Component::stopAllRoutines() { world().scheduler().stopAll(this); }

}  // namespace engine
