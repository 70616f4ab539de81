// The shop sign after the set-up, as a player meets it from the street: a rename through the sign's
// button, a browsed logo and a typed name given up with the cross, and what a restart keeps.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/core/saved_keys.h"
#include "tests/scenes/shop_player.h"

namespace {

namespace keys = game::keys;
using scenes_testing::kDt;

struct ShopSign : ::testing::Test, scenes_testing::ShopPlayer {
    std::string logo() { return at("Shop/ShopSign/Logo").get<engine::Image>()->picture.name; }

    /// The set-up's naming: "Happy Paws" with the first logo.
    void nameTheShop() {
        EXPECT_TRUE(tap("Panels/SetupTasks/Task1/Name"));
        type("Panels/ShopNameSetUp/NameField/NameInput", "Happy Paws");
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoTab"));
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoField/Right"));
        EXPECT_TRUE(tap("Panels/ShopNameSetUp/Confirm"));
        EXPECT_TRUE(tap("Panels/NewSign/Continue"));
        EXPECT_EQ(logo(), "logo-paw");
        walk({{0, 0.8f}, {0, -1.2f}, {0, -4}});  // out into the street, facing the sign
    }
    /// Looks up at the sign and taps its button.
    void openTheSign() {
        lookAt(at("Shop/ShopSign").position());
        ASSERT_TRUE(shown("ActionButtons/ShopName"));
        EXPECT_TRUE(tap("ActionButtons/ShopName"));
        ASSERT_TRUE(shown("Panels/ShopNameSetUp"));
    }
};

TEST_F(ShopSign, ARenameShowsOnTheSignIsSavedAndSurvivesARestart) {
    nameTheShop();
    openTheSign();
    ASSERT_TRUE(shown("Panels/ShopNameSetUp/NameField")) << "the panel opens on its name page";
    erase("Panels/ShopNameSetUp/NameField/NameInput");
    type("Panels/ShopNameSetUp/NameField/NameInput", "Cosy Corner");
    EXPECT_EQ(text("Shop/ShopSign/Name"), "Cosy Corner") << "the sign follows the typing";
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(shown("Panels/NewSign"));
    EXPECT_TRUE(tap("Panels/NewSign/Continue"));
    EXPECT_EQ(text("Shop/ShopSign/Name"), "Cosy Corner");
    EXPECT_EQ(store().getString(keys::ShopName), "Cosy Corner");

    store().setInt(keys::tuts, 1);  // as the tutorial's last step saves it: a restart keeps the shop
    restart();
    w.run(1, kDt);
    EXPECT_EQ(text("Shop/ShopSign/Name"), "Cosy Corner");
    EXPECT_EQ(logo(), "logo-paw");
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(ShopSign, TheCrossGivesUpABrowsedLogoAndATypedNameAndLeavesWhatWasSaved) {
    nameTheShop();
    openTheSign();
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoTab"));
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/LogoField/Right"));
    EXPECT_EQ(logo(), "logo-fish") << "the sign follows the browsing";
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/NameTab"));
    type("Panels/ShopNameSetUp/NameField/NameInput", "Oops");
    ASSERT_TRUE(shown("Panels/ShopNameSetUp/Cross"));
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/Cross"));
    EXPECT_FALSE(shown("Panels/ShopNameSetUp"));
    EXPECT_EQ(logo(), "logo-paw");
    EXPECT_EQ(text("Shop/ShopSign/Name"), "Happy Paws");

    // Confirming later keeps the saved logo and name, not the ones given up.
    openTheSign();
    EXPECT_TRUE(tap("Panels/ShopNameSetUp/Confirm"));
    EXPECT_TRUE(tap("Panels/NewSign/Continue"));
    EXPECT_EQ(logo(), "logo-paw");
    EXPECT_EQ(text("Shop/ShopSign/Name"), "Happy Paws");
    EXPECT_EQ(store().getInt(keys::Logo), 1);
    EXPECT_EQ(store().getInt(keys::LogoConfirmed), 1);
    EXPECT_EQ(store().getString(keys::ShopName), "Happy Paws");
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

}  // namespace
