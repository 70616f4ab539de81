// The mess of a new shop in the real shop scene, cleaned as a player would: looking with the mouse axes
// and tapping or holding the button the look-ray hub shows, until the set-up tasks are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "game/core/logo_name_handler.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"
#include "game/stocking/scene_helpers.h"
#include "scenes/scenes.h"

namespace {

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
constexpr float kDt = 0.02f;

float signedDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

struct Shop : ::testing::Test {
    engine::testing::World w;

    void SetUp() override { load(); }
    void load() {
        w->service<engine::UiService>();
        scenes::registerAll(w.world());
        w->loadScene(scenes::kFirstScene);
        w.step();
    }

    engine::Input& input() { return w->service<engine::Input>(); }
    game::PlayerController& body() { return *w->findComponent<game::PlayerController>(); }
    game::LogoNameHandler& setup() { return *game::LogoNameHandler::instance; }
    int counted(int task) { return setup().currentTasks.at(static_cast<size_t>(task)); }
    int needed(int task) { return setup().maxTasks.at(static_cast<size_t>(task)); }

    engine::Object* find(std::string_view path) {
        size_t slash = path.find('/');
        for (engine::Object* r : w->roots()) {
            if (r->name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return r;
            return r->find(path.substr(slash + 1));
        }
        return nullptr;
    }
    engine::Object& at(std::string_view path) {
        if (engine::Object* o = find(path)) return *o;
        ADD_FAILURE() << "no object at " << path;
        return w->create("missing");
    }
    bool shown(std::string_view path) {
        engine::Object* o = find(path);
        return o && o->activeInHierarchy();
    }

    /// The pieces of one kind of mess in the scene, shown or not.
    std::vector<engine::Object*> pieces(std::string_view kind) {
        std::vector<engine::Object*> out;
        for (auto* n : w->findComponents<game::Naming>(true))
            if (n->Tag == kind) out.push_back(&n->object());
        return out;
    }

    /// The finger on the middle of the widget for `seconds`; fails when something else takes it.
    void press(std::string_view path, float seconds = kDt) {
        engine::Object& o = at(path);
        auto& ui = w->service<engine::UiService>();
        auto box = engine::boxOf(o, ui.screenSize());
        ASSERT_TRUE(box && o.activeInHierarchy()) << path << " is not on screen";
        engine::Vec2 c = box->center();
        ASSERT_EQ(ui.topmostAt(c).object, &o) << "a tap on " << path << " lands elsewhere";
        input().setTouch(0, c, true);
        w.run(seconds, kDt);
        input().setTouch(0, c, false);
        w.step(1, kDt);
    }

    /// Turns the view with the mouse axes until the eye looks at the point.
    void lookAt(engine::Vec3 target) {
        auto& in = input();
        for (int frame = 0; frame < 200; ++frame) {
            engine::Vec3 d = target - body().cameraTransform->position();
            float yawError = signedDegrees(std::atan2(d.x, d.z) * kDegrees - body().object().eulerAngles().y);
            float pitchError = std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees - body().clampX;
            float perUnit = 2 * body().mouseSensetivity * kDt;
            if (std::abs(yawError) < 0.2f && std::abs(pitchError) < 0.2f) {
                in.setAxis("Mouse X", 0);
                in.setAxis("Mouse Y", 0);
                w.step(1, kDt);  // the look rays run on the new view
                return;
            }
            float step = 720 * kDt;
            in.setAxis("Mouse X", std::clamp(yawError, -step, step) / perUnit);
            in.setAxis("Mouse Y", std::clamp(pitchError, -step, step) / perUnit);
            w.step(1, kDt);
        }
        in.setAxis("Mouse X", 0);
        in.setAxis("Mouse Y", 0);
        ADD_FAILURE() << "could not turn to look at " << target.x << ", " << target.y << ", " << target.z;
    }

    /// Walks straight along the floor to (x, z).
    void walkTo(engine::Vec2 p) {
        auto& in = input();
        for (int frame = 0; frame < 1000; ++frame) {
            engine::Vec3 f = body().object().position();
            engine::Vec2 d{p.x - f.x, p.y - f.z};
            float distance = std::hypot(d.x, d.y);
            if (distance < 0.15f) break;
            float yawError = signedDegrees(std::atan2(d.x, d.y) * kDegrees - body().object().eulerAngles().y);
            in.setAxis("Mouse X", std::clamp(yawError, -14.4f, 14.4f) / (2 * body().mouseSensetivity * kDt));
            in.setAxis("Vertical", std::abs(yawError) > 10 ? 0 : std::min(1.f, distance));
            w.step(1, kDt);
        }
        in.setAxis("Mouse X", 0);
        in.setAxis("Vertical", 0);
        w.step(1, kDt);
    }

    void cleanPiles() {
        for (engine::Object* pile : pieces("paper")) {
            lookAt(pile->position());
            press("ActionButtons/CleanPile");
            EXPECT_FALSE(pile->activeSelf()) << pile->name();
        }
    }
    void mopFloor() {
        for (engine::Object* patch : pieces("floor")) {
            lookAt(patch->position());
            press("ActionButtons/Mop", 0.5f);  // held until the bar fills
            EXPECT_FALSE(patch->activeSelf()) << patch->name();
        }
    }
    void binTrash() {
        for (engine::Object* bag : pieces("trash")) {
            walkTo({-1.5f, 1.5f});
            lookAt(bag->position());
            press("ActionButtons/PickUp");
            w.run(1, kDt);  // carried to the hold point
            EXPECT_TRUE(shown("ActionButtons/BinHint"));
            walkTo({3, 4.5f});
            lookAt(at("Shop/Bin").position());
            press("ActionButtons/Bin");
            EXPECT_FALSE(shown("ActionButtons/BinHint"));
        }
        w.run(1.5f, kDt);  // the flights into the bin
        EXPECT_TRUE(pieces("trash").empty()) << "binned trash is gone";
    }

    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST_F(Shop, CleaningTheMessCountsTheSetUpTasksAndStartsTheTutorial) {
    for (auto [task, kind] : {std::pair{2, "paper"}, {3, "trash"}, {4, "floor"}}) {
        EXPECT_EQ(static_cast<int>(pieces(kind).size()), needed(task))
            << "one piece per count of task " << task;
        for (engine::Object* o : pieces(kind)) EXPECT_TRUE(o->activeInHierarchy()) << o->name();
    }
    cleanPiles();
    EXPECT_EQ(counted(2), needed(2));
    mopFloor();
    EXPECT_EQ(counted(4), needed(4));
    binTrash();
    EXPECT_EQ(counted(3), needed(3));
    EXPECT_TRUE(shown("Panels/SetupTasks")) << "the fittings and the name are still to do";
    EXPECT_TRUE(shown("Panels/SetupTasks/Task2/Tick"));

    press("Panels/SetupTasks/Task0/Buy");
    setup().Done();  // the shop is named (the name panel's own flow is played in the playthrough)
    EXPECT_FALSE(shown("Panels/SetupTasks"));
    EXPECT_EQ(at("HUD/TaskPanel/TaskText").get<engine::Text>()->text, "Open the shop computer");
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(Shop, LookingAwayOrThrowingTheTrashCountsNothing) {
    engine::Object* bag = pieces("trash").at(0);
    walkTo({-1.5f, 1.5f});
    lookAt(bag->position());
    ASSERT_TRUE(shown("ActionButtons/PickUp"));
    lookAt(at("Shop/Room/BackWall").position());
    EXPECT_FALSE(shown("ActionButtons/PickUp")) << "the button goes with the look";
    lookAt(bag->position());
    press("ActionButtons/PickUp");
    w.run(1, kDt);
    press("ActionButtons/Throw");
    w.run(1, kDt);
    EXPECT_EQ(counted(3), 0) << "thrown trash is not binned";
    EXPECT_FALSE(shown("ActionButtons/BinHint"));
    EXPECT_TRUE(bag->activeInHierarchy());
}

TEST_F(Shop, AFinishedGameStartsWithoutTheMess) {
    w->service<engine::Store>().setInt(game::keys::tuts, 1);
    w.restart();
    load();
    ASSERT_TRUE(find("Shop/SetupMess"));
    EXPECT_FALSE(shown("Shop/SetupMess"));
    EXPECT_FALSE(shown("Panels/SetupTasks"));
}

}  // namespace
