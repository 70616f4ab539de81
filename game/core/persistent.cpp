/*
 * Retires a duplicate component's object in two steps: it is switched off now and destroyed on the
 * next frame by a routine that the surviving keeper runs.
 */
#include "game/core/persistent.h"

namespace game {

namespace {
// The handle is looked up again after the wait, so a copy that is already gone by then is skipped.
engine::Routine destroyNextFrame(engine::World* world, engine::Handle<engine::Object> copy) {
    co_await engine::NextFrame{};
    if (engine::Object* o = copy.get()) world->destroy(*o);
}
}  // namespace

void dropDuplicate(engine::Component& copy, engine::Component& keeper) {
    engine::Handle<engine::Object> target(copy.object());
    copy.object().setActive(false);
    keeper.startRoutine(destroyNextFrame(&copy.world(), target));
}

}  // namespace game
