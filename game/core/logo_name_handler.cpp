/*
 * Runs the shop's set-up and decides on waking, by the presence of the tuts key, whether the saved
 * game goes on or starts empty. From a kept store, start restores the logo, name and purchase;
 * MinorTaskDone counts the steps until the ticks are all shown, which invokes FinishTask and
 * starts the LevelManager's task chain. The allow flag governs the sign: while it is true, update
 * copies the input field there each frame. Done and KeepName end that, and ChangeName resumes it.
 */
#include "game/core/logo_name_handler.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {
constexpr float kTutorialEndDelay = 2.f;
}

void LogoNameHandler::awake() {
    instance = engine::Handle<LogoNameHandler>(*this);
    auto& store = world().service<engine::Store>();
    // Read before the erase and kept in a field, since start and tutorialWasFinished need the
    // answer as it was on waking, even after tutorialFinish has written the key.
    tutorialFinished_ = store.has(keys::tuts);
    if (tutorialFinished_) return;
    store.eraseAll();
    // The pending orders belong to the saved game too: the cash paid for them was just erased, so they
    // go with it instead of arriving free in the new game.
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing; when there is no such file,
    // remove returns false and nothing is logged.
    if (std::filesystem::remove(world().config().dataDir / keys::OrdersFile, ec))
        world().log().info("a new game drops the pending orders of the erased one");
}

void LogoNameHandler::start() {
    auto& store = world().service<engine::Store>();
    if (tutorialFinished_) {
        StartCompleted.invoke();
        FinishTask.invoke();
        if (newdawn) newdawn->setActive(true);
    } else {
        TasksStart.invoke();
    }
    if (LevelManager* lm = LevelManager::Instance.get()) {
        lm->CashSetter();
    } else {
        world().log().error("LogoNameHandler found no LevelManager to load the cash");
    }
    bool tuts = store.has(keys::tuts);
    if (tuts && store.has(keys::Logo)) currentindex = store.getInt(keys::Logo);
    SetLogo(currentindex);
    if (tuts && store.has(keys::ShopName)) {
        allow = false;
        if (TM) TM->text = store.getString(keys::ShopName);
        MinorTaskDone(kNameTask);
    } else {
        allow = true;
    }
    if (tuts && store.has(keys::purchase)) {
        Purchased.invoke();
        MinorTaskDone(kPurchaseTask);
    }
}

void LogoNameHandler::update() {
    if (allow && TM && IF) TM->text = IF->text();
}

bool LogoNameHandler::taskInRange(int index) const {
    auto within = [index](size_t n) { return index >= 0 && index < static_cast<int>(n); };
    return within(maxTasks.size()) && within(currentTasks.size()) && within(ticks.size());
}

bool LogoNameHandler::allTicksShown() const {
    // A null tick counts as not shown, so one empty handle keeps the set-up from completing.
    return std::all_of(ticks.begin(), ticks.end(),
                       [](const auto& tick) { return tick && tick->activeSelf(); });
}

void LogoNameHandler::MinorTaskDone(int index) {
    if (!taskInRange(index)) {
        world().log().error("the set-up task list has no task " + std::to_string(index));
        return;
    }
    auto i = static_cast<size_t>(index);
    // A full task is not counted again, so its text is struck through just once. With a maximum of
    // 3 and a count of 2, this call makes 3 and shows the tick.
    if (currentTasks[i] < maxTasks[i]) {
        ++currentTasks[i];
        if (i < Current.size() && Current[i]) Current[i]->text = engine::format::integer(currentTasks[i]);
        if (currentTasks[i] >= maxTasks[i]) {
            ticks[i]->setActive(true);
            if (i < Tasks_txt.size() && Tasks_txt[i]) {
                Tasks_txt[i]->text = "<s>" + Tasks_txt[i]->text + "</s>";
                Tasks_txt[i]->color = engine::Color::red();
            }
        }
    }
    if (!allTicksShown()) return;
    // The counter's shop-computer detection is switched on through FinishTask's calls.
    FinishTask.invoke();
    if (LevelManager* lm = LevelManager::Instance.get()) {
        lm->TaskStart();
    } else {
        world().log().error("LogoNameHandler found no LevelManager to start the tutorial");
    }
}

void LogoNameHandler::SetLogo(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        world().log().error("LogoNameHandler has no logo " + std::to_string(index));
        return;
    }
    // The choice is held only in the field here; Done writes it to the store.
    currentindex = index;
    if (SR) SR->picture = sprites[static_cast<size_t>(index)];
    for (size_t i = 0; i < Selected_logo.size(); ++i)
        if (Selected_logo[i]) Selected_logo[i]->setActive(static_cast<int>(i) == index);
}

void LogoNameHandler::Done() {
    auto& store = world().service<engine::Store>();
    // Tested before the name is written below, since the key's absence marks the first naming. A
    // later rename saves the new name without counting the task again.
    if (!store.has(keys::ShopName)) {
        if (TaskPanel) TaskPanel->setActive(true);
        MinorTaskDone(kNameTask);
    }
    allow = false;
    store.setString(keys::ShopName, TM ? TM->text : std::string());
    store.setInt(keys::Logo, currentindex);
}

void LogoNameHandler::ChangeName() {
    allow = true;
    name.invoke();
}

void LogoNameHandler::KeepName() {
    auto& store = world().service<engine::Store>();
    if (!store.has(keys::ShopName)) return;  // the first naming cannot be given up
    allow = false;
    std::string saved = store.getString(keys::ShopName);
    if (TM) TM->text = saved;
    // The field is reset as well, because update copies it to the sign again as soon as ChangeName
    // sets allow.
    if (IF) IF->setText(saved);
}

void LogoNameHandler::Purchase() {
    world().service<engine::Store>().setInt(keys::purchase, 1);
    if (LevelManager* lm = LevelManager::Instance.get()) {
        // No balance check: the set-up purchase may leave a negative balance.
        lm->cashMoney -= kSetupPrice;
        lm->UpdateCash();
    } else {
        world().log().error("LogoNameHandler found no LevelManager to pay the set-up purchase");
    }
    MinorTaskDone(kPurchaseTask);
    Purchased.invoke();
}

void LogoNameHandler::tutorialFinish() {
    if (LevelManager* lm = LevelManager::Instance.get()) lm->UpdateCash();
    // With this key stored, the next awake keeps the store instead of erasing it.
    // tutorialFinished_ does not change here, so it still tells how the scene woke.
    world().service<engine::Store>().setInt(keys::tuts, 1);
    startRoutine("tutorialh", AfterTutorial());
}

engine::Routine LogoNameHandler::AfterTutorial() {
    co_await engine::Wait{kTutorialEndDelay};
    tutorialh.invoke();
}

}  // namespace game
