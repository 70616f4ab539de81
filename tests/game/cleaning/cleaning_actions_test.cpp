/*
 * Follows single cleaning actions from the button press to the objective they complete. A cleaned
 * piece runs a two-second progress display, disappears and raises a counter; garbage can also be
 * counted by carrying it to the bin. An objective completes when its counter reaches the target
 * exactly, so the tests clear the completed flag and clean one more piece to show that it is not
 * set again. The paper sheet is separate: it shrinks and leaves a replacement object.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/cleaning/paper.h"
#include "game/cleaning/trash_bin_trigger.h"
#include "game/stocking/inventory.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace game {
namespace {

using testing::CleaningShop;

TEST(ObjCleanFun, TheProgressTextCountsFromZeroToOneHundredWithHalvesToEven) {
    // Halves go to the even neighbour: 12.5 becomes 12, while 13.5 becomes 14.
    EXPECT_EQ(ObjCleanFun::percentText(0.125f), "12%");
    EXPECT_EQ(ObjCleanFun::percentText(0.135f), "14%");
    CleaningShop s;
    auto& piece = s.w->create("Piece").add<ObjCleanFun>();
    s.w.step();
    piece.OnButtonClick();
    EXPECT_EQ(s.gm->percentageText->text, "0%");
    EXPECT_FALSE(s.gm->PlayerInterActBtn->activeSelf());
    s.w.run(1.f);
    // Half full after one second, so a cleaning lasts two seconds; the other tests wait 2.1
    // seconds for this reason.
    EXPECT_NEAR(s.gm->progressBar->fillAmount(), 0.5f, 0.02f);
    // If this restarted the cleaning, the text would stand near 55% after the next 1.1 seconds
    // instead of at 100%.
    piece.OnButtonClick();  // a second start only shows the bar again
    s.w.run(1.1f);
    EXPECT_EQ(s.gm->percentageText->text, "100%");
    EXPECT_FALSE(s.gm->percentageText->object().activeSelf()) << "hidden once cleaned";
    EXPECT_TRUE(s.gm->PlayerInterActBtn->activeSelf());
    EXPECT_TRUE(s.garbagePieces().empty()) << "the piece is gone";
}

/// The player's body and the bin's volume, apart until the player walks in.
struct Bin {
    engine::Object* body = nullptr;
    Inventory* hand = nullptr;
    TrashBinTrigger* trigger = nullptr;
    explicit Bin(CleaningShop& s) {
        // Holds back waking until the constructor ends, so that the inventory and the trigger find
        // their references already set.
        engine::World::BuildScope scope(s.w.world());
        body = &s.w->create("Player");
        body->setTag("Player");
        body->add<engine::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
        auto& rb = body->add<engine::RigidBody>();
        // Kinematic, so the body stays where the test puts it and is not moved by gravity or
        // contacts.
        rb.isKinematic = true;
        auto& db = body->add<ItemsDatabase>();
        db.Items = {{"Garbage", TrashBinTrigger::kGarbageItem, {}, 0}};
        hand = &body->add<Inventory>();
        hand->database = db;
        hand->handsPos.emplace_back(body->createChild("Hand"));
        auto& bin = s.w->create("Bin");
        // The volume spans x from 19 to 21, far from the player at the origin, so nothing overlaps
        // until the body is moved.
        bin.setPosition({20, 0, 0});
        auto& volume = bin.add<engine::BoxCollider>();
        volume.size = {2, 2, 2};
        volume.isTrigger = true;
        auto& falling = bin.createChild("Falling");
        falling.setActive(false);
        trigger = &bin.add<TrashBinTrigger>();
        trigger->Trash.emplace_back(falling);
        trigger->PlyInventory = *hand;
    }
    void carryIn(CleaningShop& s, ObjCleanFun& piece) {
        // The hand is filled before the body moves, because entering the bin without the garbage
        // item does nothing.
        hand->AddItem(TrashBinTrigger::kGarbageItem, piece.object());
        body->setPosition({20, 0, 0});
        s.w.run(1.2f);
        // Leaves the volume again and gives physics a step to notice, so the rest of the test runs
        // with the player outside.
        body->setPosition({0, 0, 0});
        s.w.step();
    }
};

TEST(ObjCleanFun, TheWavesLastGarbagePieceCompletesTheGarbageObjectiveOnceByHandOrThroughTheBin) {
    for (bool throughTheBin : {false, true}) {
        SCOPED_TRACE(throughTheBin ? "through the bin" : "by hand");
        CleaningShop s;
        Bin bin(s);
        s.w.step();
        s.wave();
        auto pieces = s.garbagePieces();
        // Cleans all but the last piece at once. Writing i + 1 on the left avoids subtracting from
        // an unsigned size, which would wrap around for an empty list.
        for (size_t i = 0; i + 1 < pieces.size(); ++i) pieces[i]->OnButtonClick();
        s.w.run(2.1f);
        EXPECT_FALSE(s.objectiveDone(1));
        if (throughTheBin) {
            bin.carryIn(s, *pieces.back());
            EXPECT_EQ(bin.hand->CurrentItemID, -1) << "the hand is empty";
        } else {
            pieces.back()->OnButtonClick();
            s.w.run(2.1f);
        }
        EXPECT_TRUE(s.objectiveDone(1));
        // Cleared by hand: the objective staying false afterwards proves that the stray piece did
        // not complete it a second time.
        s.list->levelObjectivesList[1].completedObjectives[1] = false;
        auto& stray = s.w->create("Stray").add<ObjCleanFun>();
        stray.isGarbage = true;
        stray.OnButtonClick();
        s.w.run(2.1f);
        EXPECT_FALSE(s.objectiveDone(1)) << "a piece after the wave's last completes nothing";
        // The stray still counts, so the counter passes the wave's total by one, and that is why
        // it no longer matches the target.
        EXPECT_EQ(s.gm->GarbageCleanNum, static_cast<int>(pieces.size()) + 1);
    }
}

TEST(TrashBinTrigger, WalkingInWithoutTheGarbageItemDoesNothing) {
    CleaningShop s;
    Bin bin(s);
    s.w.step();
    bin.body->setPosition({20, 0, 0});
    s.w.run(1.2f);
    EXPECT_EQ(s.gm->GarbageCleanNum, 0);
    // The falling trash stays hidden, so the visit neither counts garbage nor plays the bin's
    // effect.
    EXPECT_FALSE(bin.trigger->Trash[0]->activeSelf());
}

TEST(ObjCleanFun, TheFourteenthPaperPieceCompletesThePaperObjectiveAndLaterOnesDoNot) {
    CleaningShop s;
    s.w.step();
    for (int i = 1; i <= 16; ++i) {
        auto& piece = s.w->create("Paper").add<ObjCleanFun>();
        piece.isRobber = true;
        piece.OnButtonClick();
        s.w.run(2.1f);
        // True only in the round of the fourteenth piece: before it the target is not reached, and
        // after it the cleared flag must stay clear.
        EXPECT_EQ(s.objectiveDone(0), i == 14) << i;
        // Taken back, so that a later piece completing it again would show.
        if (i == 14) s.list->levelObjectivesList[1].completedObjectives[0] = false;
    }
    // Sixteen pieces end at 17, so this counter runs one ahead of the pieces cleaned, unlike
    // GarbageCleanNum, which starts at 0. A change to either start value also moves the point at
    // which the objective completes.
    EXPECT_EQ(s.gm->PaperCleanNum, 17);
}

TEST(PaperCleaner, ASecondStartWhileShrinkingSpawnsOneReplacement) {
    CleaningShop s;
    PaperCleaner* cleaner = nullptr;
    {
        engine::World::BuildScope scope(s.w.world());
        cleaner = &s.w->create("Sheet").add<PaperCleaner>();
        cleaner->newObjectPrefab = engine::Template("Ball", [](engine::Object&) {});
    }
    s.w.step();
    cleaner->StartIt();
    s.w.run(0.5f);
    // The sheet is visibly in the middle of shrinking here, which is the state the second start
    // has to cope with.
    EXPECT_LT(cleaner->object().localScale().x, 0.7f);
    cleaner->StartIt();
    s.w.run(1.f);
    int balls = 0;
    // The replacement is a root object and carries its template's name with "(Clone)" added. Two
    // running shrinks would leave two of them.
    for (auto* r : s.w->roots())
        if (r->name() == "Ball(Clone)") ++balls;
    EXPECT_EQ(balls, 1);
}

TEST(PaperCleaner, WithoutItsTemplateItLogsAndStaysAsItIs) {
    CleaningShop s;
    auto& cleaner = s.w->create("Sheet").add<PaperCleaner>();
    s.w.step();
    cleaner.StartIt();
    s.w.run(1.5f);
    EXPECT_TRUE(s.w.log().contains(engine::LogLevel::Error, "not assigned"));
    // The template is checked before the shrinking begins, so the sheet keeps its full size
    // instead of vanishing without a replacement.
    EXPECT_FLOAT_EQ(cleaner.object().localScale().x, 1);
}

}  // namespace
}  // namespace game
