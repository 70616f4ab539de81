#pragma once
// The main task chain of the running shop, shown one step at a time on its task panel and remembered
// under "taskno"; and the shop's fittings the player looks at: the shop sign (open and closed), the
// light switch, the power box door and the storeroom shutter, each with its context button.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/widgets.h"
#include "game/core/tasks.h"

namespace game {

class UpdateShopName : public engine::Component {
public:
    inline static engine::Handle<UpdateShopName> instance;

    engine::Handle<engine::Animator> taski;                    ///< the task panel's slide; bool "In"
    engine::Handle<engine::Object> electricswitch, powerdoor;  ///< last looked at
    engine::Handle<engine::Object> lights;
    int maxTask = 0, comTask = 0;
    engine::Handle<engine::Animator> factory_door_anim, shop_anim, switch_anim,
        powerdoor_anim;  ///< bool "open"
    engine::Handle<engine::Object> taskPanel;
    engine::Handle<engine::Text> shopname, task_txt;
    engine::Handle<engine::TextInput> NP;
    engine::Handle<engine::Object> Edit_btn, Shutter_btn, Shop_btn, Powerdoor_btn, breaker_btn;
    bool allow = false;       ///< the shop name is being edited
    bool taskactive = false;  ///< the main chain runs
    int tasksno = -1;
    std::vector<Tasks> tk;
    bool ShopOpen = false;
    /// Calls made when the sign turns: the shop opens or closes for customers.
    engine::Event<> ShopToggled;
    float lookReach = 15;

    ENGINE_INSPECT(UpdateShopName, taski, electricswitch, powerdoor, lights, maxTask, comTask,
                   factory_door_anim, shop_anim, switch_anim, powerdoor_anim, taskPanel, shopname, task_txt,
                   NP, Edit_btn, Shutter_btn, Shop_btn, Powerdoor_btn, breaker_btn, allow, taskactive,
                   tasksno, tk, ShopOpen, lookReach)
    ENGINE_METHODS(UpdateShopName, BeginTasks, UpdateTasking, SetMaxTask, currentTaskCheck, In, Out, Edit,
                   Close, OK, Shop, Switchbtn, doorbtn, factorydoor, atStep)

    /// Starts the chain at the saved step (step 0 when none or below 0) and shows its panel.
    void BeginTasks();
    void UpdateTasking();
    void SetMaxTask(int n) { maxTask = n; }
    void currentTaskCheck(int step);
    void In();
    void Out();
    void Edit() { allow = true; }
    void Close() { allow = false; }
    /// Confirms the shop's name (a blank one is refused).
    void OK();
    void Shop();
    void Switchbtn();
    void doorbtn();
    void factorydoor();

    /// Whether the chain runs at `step`: the steps other parts advance check this first.
    bool atStep(int step) const { return taskactive && tasksno == step; }

    static constexpr int kNameStep = 0, kLightStep = 1, kShopStep = 11;
    static constexpr float kStepDelay = 0.5f;

protected:
    void awake() override { instance = engine::Handle<UpdateShopName>(*this); }
    void start() override;
    void update() override;

private:
    engine::Routine showStep();
    void look();
    void highlight(engine::Handle<engine::Object>& remembered, engine::Object* now);
};

/// Advances the main chain when it runs at `step` (for the parts whose action a step waits for).
void advanceMainChainAt(int step);

}  // namespace game
