// Resource labels under a manager: the saved stock of each shows when the manager is shown.
#include "game/stocking/machine_resources.h"

#include <gtest/gtest.h>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"

namespace game {
namespace {

// Builds a hidden board with three rows, whose labels have the indices 0 to 2. The label pointers
// are borrowed from the rows and stay good as long as the world keeps those objects.
struct Labels : ::testing::Test {
    engine::testing::World w;
    engine::Object* board = nullptr;
    std::vector<MachineItemResource*> labels;

    Labels() {
        engine::World::BuildScope scope(w.world());
        board = &w->create("Board");
        board->setActive(false);
        board->add<MachineResourceManager>();
        for (int i = 0; i < 3; ++i) {
            auto& row = board->createChild("Row" + std::to_string(i));
            auto& label = row.add<MachineItemResource>();
            label.index = i;
            label.Name = row.createChild("Name").add<engine::Text>();
            label.amount_txt = row.createChild("Amount").add<engine::Text>();
            // A mark that no saved stock would produce, so a label that was never refreshed
            // differs from one showing 0.
            label.amount_txt->text = "?";
            labels.push_back(&label);
        }
    }
    std::string amount(int i) { return labels[static_cast<size_t>(i)]->amount_txt->text; }
};

TEST_F(Labels, ShowingTheBoardShowsEachActiveLabelsSavedStock) {
    auto& store = w->service<engine::Store>();
    // The key is the label's index followed by "Resources". Index 1 is left unsaved on purpose.
    store.setInt("0Resources", 12);
    store.setInt("2Resources", 3);
    labels[1]->object().setActive(false);
    board->setActive(true);
    w.step();
    EXPECT_EQ(amount(0), "12");
    EXPECT_EQ(amount(1), "?") << "a hidden label is not refreshed";
    EXPECT_EQ(amount(2), "3");

    store.setInt("0Resources", 7);
    // Row 1 is switched on before the board is shown again, so this time it takes part. The
    // amounts are read without a step, so showing the board must refresh them at once.
    labels[1]->object().setActive(true);
    board->setActive(false);
    board->setActive(true);
    EXPECT_EQ(amount(0), "7");
    EXPECT_EQ(amount(1), "0") << "nothing saved: 0";
}

TEST_F(Labels, UpdateNameShowsTheName) {
    labels[0]->UpdateName("Hay");
    EXPECT_EQ(labels[0]->Name->text, "Hay");
    engine::Object& bare = w->create("Bare");
    // A label without its text must log an error naming its object, and carry on.
    bare.add<MachineItemResource>().StockUpdate();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "MachineItemResource on 'Bare' has no amount_txt"));
}

}  // namespace
}  // namespace game
