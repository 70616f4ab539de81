/*
 * Removes or hides objects after a delay. Each component starts a routine on its own object,
 * either when enabled or at start, and the routine waits before it acts. TimeToDie does more than
 * the rest: it clicks, leaves a dirt puff and reports a minor task before the object goes.
 */
#include "game/stocking/lifetimes.h"

#include "engine/core/world.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/sound_manager.h"
#include "game/stocking/object_detection.h"

namespace game {

namespace {
/// Destroys the object after a wait (routines end with their object, so a switched-off object waits on).
engine::Routine destroyAfter(engine::Handle<engine::Object> target, float seconds) {
    co_await engine::Wait{seconds};
    // The target may have been destroyed by something else during the wait, so the handle is
    // tested again here.
    if (target) target->world().destroy(*target);
}
engine::Routine deactivateAfter(engine::Handle<engine::Object> target, float seconds) {
    co_await engine::Wait{seconds};
    if (target) target->setActive(false);
}
}  // namespace

void TimeToDie::onEnable() { startRoutine("die", die()); }

engine::Routine TimeToDie::die() {
    co_await engine::Wait{kSeconds};
    playClickSound(world(), kClickSound);
    LevelManager* lm = LevelManager::Instance.get();
    // The cast gives null when there is no level manager, OD is empty or it is of another type;
    // the object is still destroyed then, only without a puff.
    auto* hub = lm ? dynamic_cast<ObjectDetection*>(lm->OD.get()) : nullptr;
    if (hub && hub->dirt_particles) {
        world().instantiate(hub->dirt_particles, object().position(), engine::Quat::identity());
    } else {
        world().log().error("TimeToDie on '" + object().name() + "' found no dirt puff to leave");
    }
    if (LogoNameHandler* tasks = LogoNameHandler::instance.get())
        tasks->MinorTaskDone(LogoNameHandler::kDirtTask);
    // Comes last because the routine ends with its object and the puff needs its position.
    world().destroy(object());
}

void DestroyMe::onEnable() {
    startRoutine("destroy", destroyAfter(engine::Handle<engine::Object>(object()), timeToDestroy));
}

void DestroyMe::Destroying() { world().destroy(object()); }

void destroy::start() {
    startRoutine("destroy", destroyAfter(engine::Handle<engine::Object>(object()), timer));
}

void Destroying::start() {
    startRoutine("destroy", destroyAfter(engine::Handle<engine::Object>(object()), kSeconds));
}

void deactive::onEnable() {
    // Started on enabling, so an object switched on again gets another full Timer before it is
    // hidden.
    startRoutine("deactivate", deactivateAfter(engine::Handle<engine::Object>(object()), Timer));
}

}  // namespace game
