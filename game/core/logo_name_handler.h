#pragma once
// The shop's set-up in the shop scene: while the tutorial is unfinished the saved state starts empty;
// the player names the shop, picks a logo and completes the set-up tasks, after which the tutorial
// task chain begins.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/picture.h"
#include "engine/ui/widgets.h"

namespace game {

class LogoNameHandler : public engine::Component {
public:
    inline static engine::Handle<LogoNameHandler> instance;

    engine::Handle<engine::Object> newdawn;
    std::vector<engine::Handle<engine::Text>> Tasks_txt;
    std::vector<int> maxTasks;
    std::vector<int> currentTasks;
    std::vector<engine::Handle<engine::Text>> Current;
    std::vector<engine::Handle<engine::Object>> ticks;
    engine::Event<> Purchased, StartCompleted, FinishTask, TasksStart, tutorialh, name;
    int currentindex = 0;
    std::vector<engine::Handle<engine::Object>> Selected_logo;
    std::vector<engine::Picture> sprites;
    engine::Handle<engine::Image> SR;  ///< the shop board's logo
    engine::Handle<engine::Text> TM;   ///< the shop board's name
    engine::Handle<engine::TextInput> IF;
    bool allow = false;
    engine::Handle<engine::Object> TaskPanel;

    ENGINE_INSPECT(LogoNameHandler, newdawn, Tasks_txt, maxTasks, currentTasks, Current, ticks, currentindex,
                   Selected_logo, sprites, SR, TM, IF, allow, TaskPanel)
    ENGINE_METHODS(LogoNameHandler, MinorTaskDone, SetLogo, Done, ChangeName, Purchase, tutorialFinish,
                   tutorialWasFinished)

    /// Set-up tasks the game counts: the purchase, naming the shop, a piece of dirt removed.
    static constexpr int kPurchaseTask = 0, kNameTask = 1, kDirtTask = 2;
    static constexpr float kSetupPrice = 1000;
    static constexpr int kRefusalClick = 5;

    void MinorTaskDone(int index);
    void SetLogo(int index);
    void Done();
    void ChangeName();
    /// A rename given up: the sign goes back to the saved name and stops following the field.
    void KeepName();
    void Purchase();
    void tutorialFinish();

    /// Whether the tutorial was finished when the scene woke (the store was kept).
    bool tutorialWasFinished() const { return tutorialFinished_; }

protected:
    /// Erases the store while the tutorial is unfinished. It runs in awake, before any component's
    /// first frame, so every reader of the store sees the erased store.
    void awake() override;
    void start() override;
    void update() override;

private:
    bool taskInRange(int index) const;
    bool allTicksShown() const;
    engine::Routine AfterTutorial();
    bool tutorialFinished_ = false;
};

}  // namespace game
