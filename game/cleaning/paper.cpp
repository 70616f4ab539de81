/*
 * Holds two separate ways for paper to leave the floor. A sheet is handled in two calls: Turn
 * starts its animation, and Done later puts the paper item at the spawn point and hides the sheet.
 * The cleaner needs one call, after which its routine scales the object down over several frames,
 * destroys it and creates the replacement.
 */
#include "game/cleaning/paper.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "game/cleaning/cleaning_links.h"
#include "game/core/level_manager.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
constexpr int kPaperClick = 6;
}

void Paper::Turn() {
    if (auto* box = object().get<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* outline = object().getInChildren<engine::Outline>(true)) outline->setEnabled(false);
    if (auto* anim = object().get<engine::Animator>()) {
        anim->play("shrink");
    } else {
        world().log().error("paper '" + object().name() + "' has no animator to play \"shrink\"");
    }
    playClickSound(world(), kPaperClick);
}

void Paper::Done() {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm || !lm->paper_prefab || !spawn) {
        world().log().error("paper '" + object().name() + "' has no paper template or no spawn point");
    } else {
        world().instantiate(lm->paper_prefab, spawn->position(), engine::Quat::identity());
    }
    // The sheet is hidden even when the item could not be created, and it is deactivated, not
    // destroyed.
    object().setActive(false);
}

// This replaces whatever object was assigned before the first frame.
void PaperCleaner::start() { objectToScale = object(); }

void PaperCleaner::StartIt() {
    if (shrinking_) return;
    if (!objectToScale || !newObjectPrefab) {
        world().log().error("PaperCleaner on '" + object().name() +
                            "': the object to scale or the new template is not assigned");
        return;
    }
    shrinking_ = true;
    startRoutine("shrink", shrink());
    playGeneric(clip);
}

engine::Routine PaperCleaner::shrink() {
    engine::Vec3 from = objectToScale->localScale();
    float t = 0;
    while (t < 1) {
        // The object can disappear between two frames; the routine then ends and no replacement
        // appears.
        if (!objectToScale) co_return;
        // The scale is always worked out from the starting size, so steps do not compound: size 1
        // with target 0.1 is 0.55 at t = 0.5.
        objectToScale->setLocalScale(from + (from * targetScale - from) * t);
        t += scaleSpeed * world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (!objectToScale) co_return;
    // The position has to be read before the object is destroyed.
    engine::Vec3 at = objectToScale->position() + engine::Vec3{0, 0, kReplacementOffsetZ};
    world().destroy(*objectToScale);
    world().instantiate(newObjectPrefab, at, engine::Quat::identity());
}

}  // namespace game
