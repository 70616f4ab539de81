/*
 * Shows the checklist of the saved stage and raises the complete panel once its objectives are all
 * done. CompleteObjective marks an entry, redraws the text and then checks for completion; start
 * runs the same display and check, so a stage whose list is already complete raises the panel
 * straight away. Both go through currentStage, which extends the stage list when needed and keeps
 * the flags as long as the objectives.
 */
#include "game/core/objective_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {
constexpr int kSeparatorHyphens = 21;
constexpr float kTextDelay = 0.5f;
constexpr float kCompletePanelDelay = 1.f;

// Formats a colour as six hex digits without alpha. Channels are clamped to 0..1 first, so each
// gives two digits and the text fits the buffer: 0.5 becomes 127.5, rounds to 128 and prints as
// 80.
std::string hexColour(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}
}  // namespace

std::string ObjectiveManager::objectivesTextOf(const LevelObjectives& stage, engine::Color done) {
    std::string text;
    const std::string tag = "<color=#" + hexColour(done) + "><s>";
    for (size_t i = 0; i < stage.objectives.size(); ++i) {
        std::string t = stage.objectives[i];
        if (i < stage.completedObjectives.size() && stage.completedObjectives[i])
            t = tag + t + "</s></color>";
        text += std::to_string(i + 1) + ". " + t + "\n";
        // The hyphen row goes between entries and not after the last, so three objectives get two
        // rows.
        if (i + 1 < stage.objectives.size()) text += std::string(kSeparatorHyphens, '-') + "\n";
    }
    return text;
}

void ObjectiveManager::start() {
    currentLevelIndex = world().service<engine::Store>().getInt(keys::Level);
    DisplayAllObjectives();
    ObjectiveBtnFun();
    checkCompletion();
}

// Returns null for a negative index or an empty list. With four written lists and index 5, the
// loop appends "Level 4" and "Level 5", both with the last list's objectives unticked. The pointer
// leads into the vector, so it must not be kept across a change of levelObjectivesList.
LevelObjectives* ObjectiveManager::currentStage() {
    if (currentLevelIndex < 0 || levelObjectivesList.empty()) return nullptr;
    // Stages past the written lists repeat the last one's objectives under their own name.
    while (static_cast<int>(levelObjectivesList.size()) <= currentLevelIndex) {
        LevelObjectives next = levelObjectivesList.back();
        next.levelName = "Level " + std::to_string(levelObjectivesList.size());
        next.completedObjectives.assign(next.objectives.size(), false);
        levelObjectivesList.push_back(std::move(next));
    }
    LevelObjectives& stage = levelObjectivesList[static_cast<size_t>(currentLevelIndex)];
    // Scene data may hold fewer flags than objectives; the missing ones are added as not done,
    // which makes indexing by objective valid in CompleteObjective.
    stage.completedObjectives.resize(stage.objectives.size(), false);
    return &stage;
}

void ObjectiveManager::DisplayAllObjectives() {
    LevelObjectives* stage = currentStage();
    std::string text = stage ? objectivesTextOf(*stage, completedObjectiveColor) : std::string();
    if (objectivesText) objectivesText->text = text;
}

void ObjectiveManager::CompleteObjective(int index) {
    LevelObjectives* stage = currentStage();
    if (!stage || index < 0 || index >= static_cast<int>(stage->objectives.size())) return;
    stage->completedObjectives[static_cast<size_t>(index)] = true;
    DisplayAllObjectives();
    checkCompletion();
}

void ObjectiveManager::checkCompletion() {
    LevelObjectives* stage = currentStage();
    if (!stage) return;
    // A stage without objectives counts as complete, since all_of is true for an empty range.
    bool all = std::all_of(stage->completedObjectives.begin(), stage->completedObjectives.end(),
                           [](bool done) { return done; });
    if (!all) return;
    // The stage shown decides, so a level-up during the day does not skip a stage's panel.
    int level = currentLevelIndex;
    if (level < 1 || level > 3) return;
    auto& store = world().service<engine::Store>();
    if (GameManager* gm = GameManager::instance.get()) {
        gm->ActiveCompletePanel(kCompletePanelDelay);
    } else {
        world().log().error("the objective list found no GameManager for the complete panel");
    }
    if (level == 2) store.setInt(keys::Tutorial, 1);
}

void ObjectiveManager::ObjectiveBtnFun() {
    // Flips before acting, so the call in start opens the panel when ClickValue is 0.
    ClickValue = ClickValue == 0 ? 1 : 0;
    // The panel slides in and out; until the animation system plays "OpenObjectivePanel" and
    // "CloseObjectivePanel", the panel is shown and hidden.
    if (ClickValue == 1) {
        if (ObjectivePanel) ObjectivePanel->setActive(true);
        stopRoutine("showText");
        startRoutine("showText", showTextSoon());
    } else {
        // The delayed text must be stopped before hiding; a close within the half second would
        // otherwise be followed by the text being switched on again.
        stopRoutine("showText");
        if (objectivesText) objectivesText->object().setActive(false);
        if (ObjectivePanel) ObjectivePanel->setActive(false);
    }
}

engine::Routine ObjectiveManager::showTextSoon() {
    if (objectivesText) objectivesText->object().setActive(false);
    co_await engine::Wait{kTextDelay};
    if (objectivesText) objectivesText->object().setActive(true);
}

}  // namespace game
