/*
 * Tests two components that set up a new shop: LogoNameHandler, which counts set-up tasks and puts
 * name and logo on the board, and SelectionStoreHandler, the panel where both are chosen and
 * confirmed. Each has a fixture that builds the object tree and wires the handles inside a build
 * scope, before the component wakes. The tests then run a frame, call the handler's methods as
 * buttons would, and check texts, active flags, log entries and the saved keys. Finishing the
 * set-up tasks also reaches into LevelManager, whose tutorial chain starts at that point.
 */
#include <gtest/gtest.h>

#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "game/core/selection_store_handler.h"
#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::store;

// ---- the set-up tasks ----

struct ShopSetup {
    // Has to be declared before lm, which is created inside this world.
    engine::testing::World w;
    LevelManager& lm = testing::makeLedger(w.world());
    LogoNameHandler* h = nullptr;
    // Counts how often FinishTask fires, so a repeated call shows up as well as an absent one.
    int finished = 0;

    // Tasks 0 purchase, 1 name, 2 dirt, 3 binning, 4 mopping; each needs `need` actions.
    explicit ShopSetup(std::vector<int> need = {1, 1, 1, 1, 1}) {
        testing::makeSoundManager(w.world());
        // These belong to the ledger's tutorial chain, which taskno indexes; they are separate
        // from the handler's set-up tasks below.
        for (int i = 0; i < 3; ++i) lm.Tasks.push_back({"tutorial " + std::to_string(i), {}});
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("LogoNameHandler");
        h = &o.add<LogoNameHandler>();
        // The handler's lists run in parallel: index i is the same task in maxTasks, currentTasks,
        // Tasks_txt, Current and ticks, so each pass adds one entry to every one of them.
        for (size_t i = 0; i < need.size(); ++i) {
            h->maxTasks.push_back(need[i]);
            h->currentTasks.push_back(0);
            h->Tasks_txt.push_back(o.createChild("Label").add<engine::Text>());
            h->Tasks_txt.back()->text = "task " + std::to_string(i);
            h->Current.push_back(o.createChild("Count").add<engine::Text>());
            auto& tick = o.createChild("Tick");
            tick.setActive(false);
            h->ticks.push_back(tick);
        }
        // Three pictures and three marks share one index, with 0 standing for no logo; 3 is the
        // first index out of range.
        h->sprites = {{"NoLogo"}, {"Paw"}, {"Fish"}};
        for (int i = 0; i < 3; ++i) h->Selected_logo.push_back(o.createChild("Mark"));
        h->SR = o.createChild("BoardLogo").add<engine::Image>();
        h->TM = o.createChild("BoardName").add<engine::Text>();
        h->IF = o.createChild("NameField").add<engine::TextInput>();
        h->TaskPanel = o.createChild("TaskPanel");
        // The listener captures this, so the fixture must stay where it was built and not be
        // copied or moved.
        h->FinishTask.addListener([this] { ++finished; });
    }
};

TEST(LogoNameHandler, AllSetUpTasksDoneStartTheTutorialChain) {
    ShopSetup s({1, 1, 1, 1, 2});
    s.w.step();
    // One action each completes tasks 0 to 3 but takes task 4 only to 1 of 2, so taskno is still
    // -1, the value before the chain starts.
    for (int task : {0, 1, 2, 3, 4}) s.h->MinorTaskDone(task);
    EXPECT_EQ(s.lm.taskno, -1) << "mopping needs two actions";
    EXPECT_EQ(s.finished, 0);
    EXPECT_EQ(s.h->Current[4]->text, "1");
    s.h->MinorTaskDone(4);
    EXPECT_EQ(s.finished, 1);
    EXPECT_EQ(s.lm.taskno, 0);
    EXPECT_EQ(s.lm.task_txt->text, "tutorial 0");
    EXPECT_EQ(s.h->Tasks_txt[4]->text, "<s>task 4</s>");
    EXPECT_EQ(s.h->Tasks_txt[4]->color, engine::Color::red());

    // The count stays at its maximum of 2 and the strike-through is not wrapped a second time.
    // FinishTask does fire again, so its listeners must cope with repeated calls.
    s.h->MinorTaskDone(4);  // already complete: nothing changes but the tasks are checked again
    EXPECT_EQ(s.h->currentTasks[4], 2);
    EXPECT_EQ(s.h->Tasks_txt[4]->text, "<s>task 4</s>");
    EXPECT_EQ(s.finished, 2);
    EXPECT_EQ(s.lm.taskno, 0) << "the chain starts once";
}

TEST(LogoNameHandler, ATaskBeyondTheListIsIgnoredWithAnError) {
    ShopSetup s;
    s.w.step();
    // Five tasks have the indexes 0 to 4, so 5 and -1 probe just past either end. Each logs one
    // error and leaves the counts alone.
    s.h->MinorTaskDone(5);
    s.h->MinorTaskDone(-1);
    EXPECT_EQ(s.w.log().count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "no task 5"));
    EXPECT_EQ(s.h->currentTasks, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(LogoNameHandler, ThePurchaseCostsAThousandEvenBelowIt) {
    ShopSetup s;
    s.w.step();
    ASSERT_EQ(s.lm.Cash->text, "$1500");
    // 250 - 1000 = -750: the purchase does not check the balance, and the negative sum is both
    // shown and saved. It also counts as the action of task 0.
    s.lm.cashMoney = 250;
    s.h->Purchase();
    EXPECT_EQ(s.lm.Cash->text, "$-750");
    EXPECT_FLOAT_EQ(store(s.w).getFloat(keys::Cash), -750.f);
    EXPECT_EQ(store(s.w).getInt(keys::purchase), 1);
    EXPECT_EQ(s.h->currentTasks[0], 1);
}

TEST(LogoNameHandler, TheBoardCopiesTheNameUntilItIsConfirmed) {
    ShopSetup s;
    s.w.step();
    s.h->IF->setText("Paws");
    // The name is copied to the board during a frame, so a step is needed between typing and
    // checking.
    s.w.step();
    EXPECT_EQ(s.h->TM->text, "Paws");
    s.h->SetLogo(2);
    // Done saves the name and the chosen index, completes task 1 and ends the copying; that is why
    // "Other", typed afterwards, never reaches the board.
    s.h->Done();
    EXPECT_EQ(store(s.w).getString(keys::ShopName), "Paws");
    EXPECT_EQ(store(s.w).getInt(keys::Logo), 2);
    EXPECT_EQ(s.h->currentTasks[1], 1);
    EXPECT_TRUE(s.h->Selected_logo[2]->activeSelf());
    EXPECT_FALSE(s.h->Selected_logo[0]->activeSelf());
    EXPECT_EQ(s.h->SR->picture.name, "Fish");
    s.h->IF->setText("Other");
    s.w.step();
    EXPECT_EQ(s.h->TM->text, "Paws");
    s.h->SetLogo(3);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "no logo 3"));
}

TEST(LogoNameHandler, FinishingTheTutorialSavesTutsAndCallsOnTwoSecondsLater) {
    ShopSetup s;
    s.w.step();
    int after = 0;
    s.h->tutorialh.addListener([&after] { ++after; });
    s.h->tutorialFinish();
    // The flag is saved at once; just the listeners wait. At 1.9 seconds they have not run, and at
    // 2.1 they have run once.
    EXPECT_EQ(store(s.w).getInt(keys::tuts), 1);
    s.w.run(1.9f);
    EXPECT_EQ(after, 0);
    s.w.run(0.2f);
    EXPECT_EQ(after, 1);
}

// ---- the name-and-logo panel ----

struct Panel {
    engine::testing::World w;
    SelectionStoreHandler* p = nullptr;
    Panel() {
        testing::makeSoundManager(w.world());
        engine::World::BuildScope scope(w.world());
        auto& o = w->create("ShopNameSetUp");
        p = &o.add<SelectionStoreHandler>();
        p->ShopNameSetUp = o;
        p->logosprite = {{"NoLogo"}, {"Paw"}, {"Fish"}};
        // The tab pictures are picked by position: 0 and 1 are the lit logo and name tabs, 2 and 3
        // the unlit ones.
        p->logoORname = {{"LogoOn"}, {"NameOn"}, {"LogoOff"}, {"NameOff"}};
        p->inputField = o.createChild("NameField").add<engine::TextInput>();
        p->petShopTextName = o.createChild("Preview").add<engine::Text>();
        // Each board needs a first child, because the handler shows child 0 as the placeholder
        // while no logo is chosen and hides it otherwise.
        for (auto* board : {&p->ShopBoardHolder, &p->uiShopBoardHolder}) {
            auto& b = w->create("Board");
            b.createChild("Placeholder");
            *board = b.add<engine::Image>();
        }
        // Starts the object inactive, so finding it active later proves that the handler opened
        // it.
        auto hidden = [&](const char* name) {
            auto& x = o.createChild(name);
            x.setActive(false);
            return engine::Handle<engine::Object>(x);
        };
        p->ShowErrorPanel = hidden("Error");
        p->CutScenToShowName = hidden("CutScene");
        p->CrossBtn = o.createChild("Cross");
        p->leftButton = o.createChild("Left");
        p->rightButton = o.createChild("Right");
        p->LogoField = o.createChild("LogoField");
        p->NameField = o.createChild("NameField");
        p->LogoImageHolder = o.createChild("LogoTab").add<engine::Image>();
        p->NameImageHolder = o.createChild("NameTab").add<engine::Image>();
        p->TextSlider = o.createChild("TextSlider").add<engine::Slider>();
        p->imageSlider = o.createChild("ImageSlider").add<engine::Slider>();
        p->textToResize = o.createChild("SignText");
        p->shopImageParent = o.createChild("SignPicture");
    }
};

TEST(SelectionStoreHandler, ANameOfBlanksOrNoLogoIsRefusedAndNothingIsSaved) {
    struct Case {
        const char* name;
        int logo;
    };
    // Blanks alone count as no name, even with a logo chosen; the last case has a good name but
    // logo 0, which means none.
    const Case cases[] = {{"   ", 1}, {"", 2}, {"Paws", 0}};
    for (const Case& c : cases) {
        Panel f;
        f.w.step();
        f.p->inputField->setText(c.name);
        f.p->currentSelected = c.logo;
        f.p->ApplyLogo();
        EXPECT_TRUE(f.p->ShowErrorPanel->activeSelf()) << '"' << c.name << '"';
        EXPECT_EQ(testing::playedClips(f.w), (std::vector<std::string>{"click5"}));
        EXPECT_TRUE(f.p->ShopNameSetUp->activeSelf());
        auto& st = store(f.w);
        // A refusal must leave no trace: a stored FirsTimeActive, for one, would make the panel
        // start as if a choice had been confirmed.
        EXPECT_FALSE(st.has(keys::ShopName) || st.has(keys::LogoConfirmed) || st.has(keys::FirsTimeActive));
    }
}

TEST(SelectionStoreHandler, ConfirmingSavesNameAndLogoAndShowsTheSign) {
    Panel f;
    f.w.step();
    EXPECT_FALSE(f.p->CrossBtn->activeSelf()) << "no close button before the first confirmation";
    f.p->inputField->setText("Happy  Paws");
    // The text is split at blanks, and two in a row give an empty piece: "Happy", "" and "Paws",
    // each followed by a blank, keep the double gap and add one at the end.
    EXPECT_EQ(f.p->petShopTextName->text, "Happy  Paws ") << "each piece is followed by one blank";
    f.p->LeftRightState(true);
    f.p->ApplyLogo();
    EXPECT_FALSE(f.p->ShopNameSetUp->activeSelf());
    EXPECT_TRUE(f.p->CutScenToShowName->activeSelf());
    EXPECT_EQ(f.p->ShopBoardHolder->picture.name, "Paw");
    EXPECT_FALSE(f.p->ShopBoardHolder->object().child(0)->activeSelf());
    auto& st = store(f.w);
    // The saved name comes without the preview's trailing blank.
    EXPECT_EQ(st.getString(keys::ShopName), "Happy  Paws");
    EXPECT_EQ(st.getInt(keys::LogoConfirmed), 1);
    EXPECT_EQ(st.getInt(keys::FirsTimeActive), 1);
}

TEST(SelectionStoreHandler, ArrowsHideAtTheEndsAndBoardsFollowTheLogo) {
    Panel f;
    f.w.step();
    // Gives left and right arrow visibility as a pair, so both are compared in one check.
    auto shown = [&] { return std::pair(f.p->leftButton->activeSelf(), f.p->rightButton->activeSelf()); };
    EXPECT_EQ(shown(), std::pair(false, true)) << "index 0";
    EXPECT_TRUE(f.p->uiShopBoardHolder->object().child(0)->activeSelf()) << "no logo: the placeholder";
    f.p->LeftRightState(true);
    EXPECT_EQ(shown(), std::pair(true, true)) << "index 1";
    EXPECT_EQ(f.p->uiShopBoardHolder->picture.name, "Paw");
    f.p->LeftRightState(true);
    EXPECT_EQ(shown(), std::pair(true, false)) << "index 2";
    // The index stays at 2 and an error is logged; the selection does not wrap round to 0.
    f.p->LeftRightState(true);  // past the end: ignored
    EXPECT_EQ(f.p->currentSelected, 2);
    EXPECT_TRUE(f.w.log().contains(engine::LogLevel::Error, "no logo 3"));
    // Nothing was confirmed here, so cancelling goes back to index 0, and the board shows its
    // placeholder again.
    f.p->CancelSelection();
    EXPECT_EQ(f.p->currentSelected, 0);
    EXPECT_FALSE(f.p->ShopBoardHolder->picture);
    EXPECT_TRUE(f.p->ShopBoardHolder->object().child(0)->activeSelf());
}

TEST(SelectionStoreHandler, TabsSlidersAndTheSavedChoiceAtStart) {
    Panel f;
    // The keys are written after the panel is built but before its first frame, so the handler has
    // to load them in that frame and not while waking.
    store(f.w).setString(keys::ShopName, "Saved");
    store(f.w).setInt(keys::LogoConfirmed, 2);
    store(f.w).setInt(keys::FirsTimeActive, 1);
    f.w.step();
    EXPECT_EQ(f.p->inputField->text(), "Saved");
    EXPECT_EQ(f.p->currentSelected, 2);
    EXPECT_EQ(f.p->previousSelected, 2);
    EXPECT_TRUE(f.p->CrossBtn->activeSelf());
    EXPECT_EQ(f.p->ShopBoardHolder->picture.name, "Fish");

    f.p->changeToLog("name");
    EXPECT_TRUE(f.p->NameField->activeSelf());
    EXPECT_FALSE(f.p->LogoField->activeSelf());
    EXPECT_EQ(f.p->LogoImageHolder->picture.name, "LogoOff");
    EXPECT_EQ(f.p->NameImageHolder->picture.name, "NameOn");
    f.p->changeToLog("logo");
    EXPECT_EQ(f.p->LogoImageHolder->picture.name, "LogoOn");
    EXPECT_EQ(f.p->NameImageHolder->picture.name, "NameOff");

    // The fixture binds no slider listeners, so the handler must have done so itself. The slider
    // value becomes the target's scale directly.
    f.p->TextSlider->setValue(0.5f);
    f.p->imageSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(f.p->textToResize->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(f.p->shopImageParent->localScale().z, 0.25f);
    // With the target handle emptied, a slider move must log a warning and not reach through the
    // null handle.
    f.p->textToResize.reset();
    f.p->TextSlider->setValue(0.75f);
    EXPECT_TRUE(
        f.w.log().contains(engine::LogLevel::Warning, "textToResize is null. Make sure it is assigned."));
}

}  // namespace
}  // namespace game
