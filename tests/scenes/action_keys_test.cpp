// The shop played with the keyboard: the action buttons the look rays show carry their keys (E first),
// the keys run them (held for the mop), the shown buttons never lie on one another, and the pointer is
// freed while a panel is up.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "game/core/logo_name_handler.h"
#include "game/stocking/scene_helpers.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct Keys : ::testing::Test, scenes_testing::ShopPlayer {
    /// The key written on a shown button, "" when it shows none.
    std::string keyOn(std::string_view button) {
        std::string path = std::string(button) + "/Key/Letter";
        return shown(path) ? text(path) : "";
    }
    void press(const char* key, float seconds = kDt) {
        input().setKey(key, true);
        w.run(seconds, kDt);
        input().setKey(key, false);
        w.step(1, kDt);
    }
    engine::Object* piece(std::string_view kind) {
        for (auto* n : w->findComponents<game::Naming>(true))
            if (n->Tag == kind && n->object().activeInHierarchy()) return &n->object();
        return nullptr;
    }
    /// The shown action buttons of both canvases, and whether any two of them overlap on screen.
    bool shownButtonsOverlap() {
        auto& ui = w->service<engine::UiService>();
        std::vector<std::pair<engine::Vec2, engine::Vec2>> boxes;
        for (engine::Object* canvas : {&at("ActionButtons"), &at("HUD")}) {
            for (int i = 0; i < canvas->childCount(); ++i) {
                engine::Object* o = canvas->child(i);
                if (!o->activeInHierarchy() || !o->get<engine::Button>() || !o->find("Key")) continue;
                auto box = engine::boxOf(*o, ui.screenSize());
                boxes.push_back({box->corners()[0], box->corners()[2]});
            }
        }
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                auto [alo, ahi] = boxes[a];
                auto [blo, bhi] = boxes[b];
                if (alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y) return true;
            }
        return false;
    }
};

TEST_F(Keys, TheShownActionsTakeEFirstAndTheKeysCleanTheMess) {
    // Nothing targeted: the Use button of the shop computer is the only action, on E.
    EXPECT_EQ(keyOn("HUD/InteractButton"), "E");

    lookAt(piece("paper")->position());
    ASSERT_TRUE(shown("ActionButtons/CleanPile"));
    EXPECT_EQ(keyOn("ActionButtons/CleanPile"), "E");
    EXPECT_EQ(keyOn("HUD/InteractButton"), "Q") << "the computer's Use moves over to the next key";
    press("E");
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[2], 1) << "E cleaned the pile";

    lookAt(piece("floor")->position());
    ASSERT_EQ(keyOn("ActionButtons/Mop"), "E");
    press("E", 0.1f);
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[4], 0) << "a short press does not finish the mop";
    press("E", 0.5f);
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[4], 1) << "held, it mops the floor";

    walk({{-1.5f, 1.5f}});
    lookAt(piece("trash")->position());
    EXPECT_EQ(keyOn("ActionButtons/PickUp"), "E");
    EXPECT_EQ(keyOn("ActionButtons/PickUpHand"), "E") << "the second pick-up button is the same action";
    // The left mouse button, while looking around, is E.
    input().setButton("Interact", true);
    w.step(1, kDt);
    input().setButton("Interact", false);
    w.run(1, kDt);
    ASSERT_TRUE(shown("ActionButtons/Throw")) << "the trash is in hand";
    EXPECT_FALSE(shown("ActionButtons/OpenBox")) << "a trash bag cannot be opened";
    EXPECT_EQ(keyOn("ActionButtons/Throw"), "E");

    walk({{3, 4.5f}});
    lookAt(at("Shop/Bin").position());
    EXPECT_EQ(keyOn("ActionButtons/Bin"), "E") << "at the bin, binning comes before throwing";
    EXPECT_EQ(keyOn("ActionButtons/Throw"), "Q");
    EXPECT_FALSE(shownButtonsOverlap());
    press("E");
    w.run(1.5f, kDt);
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[3], 1) << "E binned the trash";
    EXPECT_TRUE(errors().empty());
}

TEST_F(Keys, APanelFreesThePointerAndTheKeysWaitUntilItCloses) {
    EXPECT_TRUE(input().pointerLocked()) << "walking the shop, the pointer looks around";
    EXPECT_FALSE(input().pointerVisible());
    ASSERT_TRUE(tap("HUD/PauseButton"));
    ASSERT_TRUE(shown("Panels/PauseScreen"));
    w.step(1, kDt);  // the pointer follows from the next frame
    EXPECT_FALSE(input().pointerLocked()) << "the pause screen wants the mouse";
    EXPECT_TRUE(input().pointerVisible());

    lookAt(piece("paper")->position());
    press("E");
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[2], 0) << "no action runs under a panel";

    ASSERT_TRUE(tap("Panels/PauseScreen/Resume"));
    w.step(1, kDt);
    EXPECT_TRUE(input().pointerLocked()) << "locked again once the panel is gone";
    press("E");
    EXPECT_EQ(game::LogoNameHandler::instance->currentTasks[2], 1);
}

}  // namespace
