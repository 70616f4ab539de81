/*
 * Runs a timed cleaning of one piece and reports it when the time is up. A click starts a routine
 * that fills the game manager's shared bar and text each frame, then calls the callback it was
 * given. That callback plays the puff and sound, updates the counts and destroys the piece.
 */
#include "game/cleaning/obj_clean_fun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/shape.h"
#include "game/cleaning/cleaning_links.h"
#include "game/core/game_manager.h"

namespace game {

namespace {
constexpr int kPaperObjective = 0;
}

std::string ObjCleanFun::percentText(float fill) {
    // nearbyint rounds to nearest with ties to even: 12.5 reads 12.
    return std::to_string(static_cast<int>(std::nearbyint(std::clamp(fill, 0.f, 1.f) * 100.f))) + "%";
}

void ObjCleanFun::OnButtonClick() {
    // The callback holds a handle instead of a plain pointer, so it can tell whether the piece
    // still exists when it is called.
    engine::Handle<ObjCleanFun> self(*this);
    StartProgress([self] {
        if (self) self->completed();
    });
}

void ObjCleanFun::showProgress(bool shown) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (gm->progressBar) gm->progressBar->object().setActive(shown);
    if (gm->percentageText) gm->percentageText->object().setActive(shown);
    setActive(gm->PlayerInterActBtn, !shown);
}

void ObjCleanFun::StartProgress(std::function<void()> onCompletionCallback) {
    // The display is switched on before the check, so a repeated call shows it again without
    // starting a second run.
    showProgress(true);
    if (isProgressing) return;
    isProgressing = true;
    startRoutine("progress", progressRun(std::move(onCompletionCallback)));
}

engine::Routine ObjCleanFun::progressRun(std::function<void()> done) {
    float timer = 0;
    // A duration of zero or less skips the loop and goes straight to the full bar, which also
    // keeps the division below away from zero.
    while (timer < duration) {
        // With a duration of 2, a timer of 0.5 gives a fill of 0.25 and the text "25%".
        float fill = std::clamp(timer / duration, 0.f, 1.f);
        if (GameManager* gm = GameManager::instance.get()) {
            if (gm->progressBar) gm->progressBar->setFillAmount(fill);
            if (gm->percentageText) gm->percentageText->text = percentText(fill);
        }
        timer += world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (GameManager* gm = GameManager::instance.get()) {
        if (gm->progressBar) gm->progressBar->setFillAmount(1);
        if (gm->percentageText) gm->percentageText->text = "100%";
    }
    isProgressing = false;
    if (done) done();
    showProgress(false);
}

void ObjCleanFun::completed() {
    world().log().info("Progress completed! Do something else here.");
    GameManager* gm = GameManager::instance.get();
    if (CustomParticle) {
        world().instantiate(CustomParticle, object().position(), object().rotation());
    } else if (engine::ParticleEffect* poof = gm ? gm->poof.get() : nullptr) {
        // The shop's one puff moves to the piece and plays again.
        poof->object().setPosition(object().position());
        poof->object().setRotation(object().rotation());
        poof->object().setActive(false);
        poof->object().setActive(true);
    }
    playGeneric(clip);
    if (isGarbage) {
        lowerDirtBar(world());
        countGarbageCleaned(world());
    }
    // The increment stands last in the condition, so a piece without isRobber leaves the paper
    // count alone.
    if (isRobber && gm && ++gm->PaperCleanNum == kPaperTarget) {
        gm->PaperCleanNum = kPaperTarget + 1;  // further pieces do not complete it again
        completeObjective(world(), kPaperObjective);
    }
    world().destroy(object());
}

}  // namespace game
