/*
 * Runs two things side by side: a chain of guided steps and the fittings under the player's gaze.
 * The chain moves only through UpdateTasking, which raises tasksno and lets the showStep routine
 * save and present the step; actions such as OK, Shop and Switchbtn call it only when atStep says
 * their step is current. Each frame, update either mirrors the name being typed or casts one ray
 * from the camera to decide which buttons and outlines show.
 */
#include "game/core/update_shop_name.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
constexpr const char* kDefaultName = "Factory Outlet";
// Clearing bit 2 gives the mask 0xFFFFFFFB, so the ray passes through objects on layer 2.
constexpr uint32_t kLookLayers = ~(1u << 2);  // every layer but the player's own (ignore-raycast)

// An empty string counts as blank, because all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which non-ASCII bytes can
// produce.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

void toggle(engine::Animator* anim) {
    if (anim) anim->setBool("open", !anim->getBool("open"));
}
}  // namespace

void advanceMainChainAt(int step) {
    if (UpdateShopName* chain = UpdateShopName::instance.get(); chain && chain->atStep(step))
        chain->UpdateTasking();
}

void UpdateShopName::start() {
    auto& store = world().service<engine::Store>();
    // The main chain guides the running shop: a new game's tutorial comes first and starts it at its end.
    if (!store.has(keys::tasking) && store.has(keys::tuts)) BeginTasks();
    if (!store.has(keys::ShopName)) {
        if (shopname) shopname->text = kDefaultName;
    } else {
        std::string name = store.getString(keys::ShopName);
        if (NP) NP->setText(name);
        if (shopname) shopname->text = name;
    }
}

void UpdateShopName::BeginTasks() {
    if (taskactive) return;
    auto& store = world().service<engine::Store>();
    if (store.has(keys::taskno)) tasksno = store.getInt(keys::taskno);
    // A chain never starts before its first step (an unset scene value or a damaged save).
    tasksno = std::max(tasksno, 0) - 1;
    UpdateTasking();
    setActive(taskPanel, true);
    taskactive = true;
}

void UpdateShopName::UpdateTasking() {
    ++tasksno;
    // A step still waiting out its delay is dropped, so two quick advances present only the later
    // one.
    stopRoutine("step");
    startRoutine("step", showStep());
}

engine::Routine UpdateShopName::showStep() {
    // Stored before the delay, so leaving during it still resumes at this step. The number past
    // the last step is stored too: with 12 steps that is 12, and a later start then lands in the
    // branch that hides the panel.
    world().service<engine::Store>().setInt(keys::taskno, tasksno);
    co_await engine::Wait{kStepDelay};
    if (tasksno >= 0 && tasksno < static_cast<int>(tk.size())) {
        if (MBG_SoundManager* s = MBG_SoundManager::instance.get()) s->spin_WPlay("task");
        const Tasks& step = tk[static_cast<size_t>(tasksno)];
        if (task_txt) task_txt->text = step.Tasks_txt;
        step.task_event.invoke();
    } else {
        setActive(taskPanel, false);
    }
}

// Counts calls whatever their step and acts on the one that reaches maxTask. With maxTask 3, two
// calls only count; the third advances the chain if its step is current, and the count returns to
// 0 either way.
void UpdateShopName::currentTaskCheck(int step) {
    ++comTask;
    if (comTask < maxTask) return;
    if (step == tasksno) UpdateTasking();
    comTask = 0;
}

void UpdateShopName::In() {
    if (taski) taski->setBool("In", false);
}

void UpdateShopName::Out() {
    if (taski) taski->setBool("In", true);
}

void UpdateShopName::OK() {
    std::string name = NP ? NP->text() : std::string();
    if (blank(name)) {
        world().log().warning("the shop's name cannot be blank");
        return;
    }
    // Only the first naming advances the chain; a later rename finds another step current and just
    // saves the name.
    if (atStep(kNameStep)) UpdateTasking();
    world().service<engine::Store>().setString(keys::ShopName, name);
    allow = false;
}

void UpdateShopName::Shop() {
    if (ShopOpen) {
        ShopOpen = false;
        if (shop_anim) shop_anim->setBool("open", false);
    } else {
        if (atStep(kShopStep)) UpdateTasking();
        ShopOpen = true;
        if (shop_anim) shop_anim->setBool("open", true);
    }
    // Raised after ShopOpen has changed, in both directions, so a listener reading it sees the new
    // state. Only opening can advance the chain.
    ShopToggled.invoke();
}

void UpdateShopName::Switchbtn() {
    // The animator's bool is the record of whether the light is on; there is no separate field to
    // keep in step.
    if (switch_anim && switch_anim->getBool("open")) {
        switch_anim->setBool("open", false);
        setActive(lights, false);
        return;
    }
    if (atStep(kLightStep)) UpdateTasking();
    if (switch_anim) switch_anim->setBool("open", true);
    setActive(lights, true);
}

void UpdateShopName::doorbtn() { toggle(powerdoor_anim.get()); }
void UpdateShopName::factorydoor() { toggle(factory_door_anim.get()); }

void UpdateShopName::update() {
    if (allow) {
        if (shopname && NP) shopname->text = NP->text();
        // While the name is edited the gaze is not followed, so buttons and outlines keep the
        // state they had when editing began.
        return;
    }
    look();
}

// Moves the outline from the object remembered from the last frame to the one seen now. Looking
// from door A to door B turns A off and B on; looking at neither turns A off and clears the
// handle, which is the caller's own field.
void UpdateShopName::highlight(engine::Handle<engine::Object>& remembered, engine::Object* now) {
    if (remembered && remembered.get() != now)
        if (auto* o = remembered->getInChildren<engine::Outline>(true)) o->setEnabled(false);
    if (now) {
        remembered = *now;
        if (auto* o = now->getInChildren<engine::Outline>(true)) o->setEnabled(true);
    } else {
        remembered.reset();
    }
}

void UpdateShopName::look() {
    engine::Camera* cam = world().service<engine::CameraBrain>().mainCamera();
    // Stays null with no camera or nothing within lookReach, which makes every tag test below
    // false and so hides all the buttons and outlines.
    engine::Object* hit = nullptr;
    if (cam) {
        engine::Object& eye = cam->object();
        if (auto h = world().service<engine::PhysicsWorld>().raycast(eye.position(), eye.forward(), lookReach,
                                                                     kLookLayers))
            hit = h->object;
    }
    auto is = [hit](const char* tag) { return hit && hit->compareTag(tag); };
    setActive(Shop_btn, is("Open"));
    highlight(powerdoor, is("door") ? hit : nullptr);
    setActive(Powerdoor_btn, is("door"));
    highlight(electricswitch, is("switch") ? hit : nullptr);
    setActive(breaker_btn, is("switch"));
    setActive(Shutter_btn, is("Shutter"));
}

}  // namespace game
