// The main task chain: where it starts and resumes, the steps the shop's fittings advance, and the
// fittings' toggles.
#include <gtest/gtest.h>

#include <optional>

#include "engine/animation/animator.h"
#include "game/core/price_item.h"
#include "game/core/saved_keys.h"
#include "game/core/update_shop_name.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

// A world holding one task chain with its fittings. The ShopToggled listener captures this
// object's address, so a Chain must stay where it was built.
struct Chain {
    engine::testing::World w;
    UpdateShopName* chain = nullptr;
    int toggled = 0;

    /// A shop whose tutorial is done, with `steps` steps and the saved "taskno", if any.
    explicit Chain(int steps = 14, std::optional<int> saved = {}, int sceneStart = -1) {
        // The keys go into the store before the component exists, because its starting step
        // depends on them.
        store(w).setInt(keys::tuts, 1);
        if (saved) store(w).setInt(keys::taskno, *saved);
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("UpdateShopName");
        chain = &o.add<UpdateShopName>();
        chain->tasksno = sceneStart;
        // Each step's text carries its own index, so the label alone tells which step is showing.
        for (int i = 0; i < steps; ++i) chain->tk.push_back({"step " + std::to_string(i), {}});
        chain->task_txt = o.createChild("TaskText").add<engine::Text>();
        chain->taskPanel = o.createChild("TaskPanel");
        chain->taskPanel->setActive(false);
        chain->NP = o.createChild("Name").add<engine::TextInput>();
        chain->shopname = o.createChild("Sign").add<engine::Text>();
        chain->lights = o.createChild("Lights");
        chain->lights->setActive(false);
        for (auto* anim : {&chain->shop_anim, &chain->switch_anim}) {
            auto& a = o.createChild("Anim").add<engine::Animator>();
            a.addBool("open");
            *anim = a;
        }
        chain->ShopToggled.addListener([this] { ++toggled; });
    }
    // Not a plain read: it runs the world for 0.6 s so that a pending change of step reaches the
    // label, and any other timer moves on as well.
    std::string shown() {
        w.run(0.6f);
        return chain->task_txt->text;
    }
};

TEST(MainChain, StartsAtTheSavedStepOrTheScenesOrStepZero) {
    struct Case {
        std::optional<int> saved;
        int sceneStart, first;
    };
    // A saved 7 is used as it is, and with nothing saved the scene's 3 is used. A negative saved
    // value leads to step 0 even if the scene names a step: saved -5 with scene 4 gives 0, not 4.
    for (Case c : {Case{7, -1, 7}, {{}, 3, 3}, {-1, -1, 0}, {{}, -1, 0}, {-5, 4, 0}}) {
        // The 99 in the trace stands for nothing saved.
        SCOPED_TRACE(::testing::Message() << "saved " << c.saved.value_or(99) << ", scene " << c.sceneStart);
        Chain f(14, c.saved, c.sceneStart);
        f.w.step();
        EXPECT_EQ(f.shown(), "step " + std::to_string(c.first));
        EXPECT_EQ(store(f.w).getInt(keys::taskno), c.first) << "the step shown is the step saved";
        EXPECT_TRUE(f.chain->taskPanel->activeSelf());
    }
}

TEST(MainChain, WaitsForTheTutorialInANewGame) {
    Chain f;
    // The constructor marks the tutorial as done, so the key has to go before the first step for
    // this to count as a new game.
    store(f.w).erase(keys::tuts);
    f.w.step();
    EXPECT_FALSE(f.chain->taskactive);
    f.chain->BeginTasks();  // the tutorial's end
    EXPECT_EQ(f.shown(), "step 0");
}

TEST(MainChain, TheSignAtStepElevenAdvancesOnceAndClosingDoesNot) {
    Chain f(14, 11);
    f.w.step();
    EXPECT_EQ(f.shown(), "step 11");
    // The first call opens the shop and moves step 11 to 12. The second finds step 12, so it
    // closes the shop without touching the chain.
    f.chain->Shop();
    EXPECT_TRUE(f.chain->ShopOpen);
    EXPECT_TRUE(f.chain->shop_anim->getBool("open"));
    EXPECT_EQ(f.shown(), "step 12");
    f.chain->Shop();
    EXPECT_FALSE(f.chain->ShopOpen);
    EXPECT_EQ(f.shown(), "step 12") << "closing does not advance";
    EXPECT_EQ(f.toggled, 2) << "the shop opens and closes for customers both times";
}

TEST(MainChain, PastTheLastStepThePanelHidesAndTheStepStaysSaved) {
    Chain f(2, 1);
    f.w.step();
    EXPECT_EQ(f.shown(), "step 1");
    // Goes from step 1 to 2, which equals the number of steps and is therefore one past the last
    // index. That 2 is what stays saved.
    f.chain->UpdateTasking();
    f.w.run(0.6f);
    EXPECT_FALSE(f.chain->taskPanel->activeSelf());
    EXPECT_EQ(store(f.w).getInt(keys::taskno), 2);
}

TEST(MainChain, ABlankNameIsRefusedAndAGoodOneAdvancesStepZero) {
    Chain f(14, 0);
    f.w.step();
    // Spaces alone count as blank: no name is saved and step 0 remains.
    f.chain->NP->setText("   ");
    f.chain->OK();
    EXPECT_FALSE(store(f.w).has(keys::ShopName));
    EXPECT_EQ(f.shown(), "step 0");
    f.chain->NP->setText("Happy Paws");
    f.chain->OK();
    EXPECT_EQ(store(f.w).getString(keys::ShopName), "Happy Paws");
    EXPECT_EQ(f.shown(), "step 1");
}

TEST(MainChain, TheLightsAdvanceStepOneAndToggle) {
    Chain f(14, 1);
    f.w.step();
    f.chain->Switchbtn();
    EXPECT_TRUE(f.chain->lights->activeSelf());
    EXPECT_EQ(f.shown(), "step 2");
    // The chain is at step 2 by now, so this call switches the lights off and advances nothing.
    f.chain->Switchbtn();
    EXPECT_FALSE(f.chain->lights->activeSelf());
    EXPECT_EQ(f.shown(), "step 2");
}

TEST(MainChain, AStepNeedingTwoActionsAdvancesAtTheSecond) {
    Chain f(14, 4);
    f.w.step();
    // Step 4 now needs two matching calls, so the first leaves it showing and the second moves on
    // to 5.
    f.chain->SetMaxTask(2);
    f.chain->currentTaskCheck(4);
    EXPECT_EQ(f.shown(), "step 4");
    f.chain->currentTaskCheck(4);
    EXPECT_EQ(f.shown(), "step 5");
    // Two calls would have been enough for the count set above, but 9 is not the current step 5,
    // so neither is counted.
    f.chain->currentTaskCheck(9);
    f.chain->currentTaskCheck(9);
    EXPECT_EQ(f.shown(), "step 5") << "another step's actions do not count";
}

TEST(MainChain, APermitPriceSliderAdvancesStepTen) {
    Chain f(14, 10);
    PriceItem* item = nullptr;
    {
        engine::World::BuildScope scope(f.w.world());
        auto& o = f.w->create("PriceItem");
        item = &o.add<PriceItem>();
        item->indexno = 1;
        // The item gets a slider but no price text, and the handler still has to advance the chain
        // without a label to write to.
        item->slider = o.createChild("Slider").add<engine::Slider>();
    }
    f.w.step();
    item->OnSliderValueChange();
    EXPECT_EQ(f.shown(), "step 11");
    // The same slider moved again finds step 11, which is not its step, so the chain stays there.
    item->OnSliderValueChange();
    EXPECT_EQ(f.shown(), "step 11");
}

}  // namespace
}  // namespace game
