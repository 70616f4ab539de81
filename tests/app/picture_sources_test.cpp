// The game's pictures: every catalog product, logo and picture any scene shows has a source in
// the picture table, and the colour emoji font draws each glyph picture (no name written in a box).
#include "app/picture_sources.h"

#include <gtest/gtest.h>

#include <set>

#include "app/icon_atlas.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"
#include "game/core/game_manager.h"
#include "game/core/selection_store_handler.h"
#include "scenes/data/tables.h"
#include "scenes/scenes.h"

namespace client {
namespace {

/// Pixels with colour in the picture's cell of the atlas.
size_t coveredPixelsOf(const AtlasImage& atlas, const std::string& name) {
    // A name without a cell counts as 0 pixels, which fails the callers' checks just as an empty
    // cell does.
    auto it = atlas.cells.find(name);
    if (it == atlas.cells.end()) return 0;
    const AtlasCell& c = it->second;
    // Texture coordinates are fractions of the atlas: u = 0.25 in an atlas 1024 wide is column
    // 256. The end column and row are not part of the cell.
    auto x0 = static_cast<int>(c.uv0.x * atlas.image.width),
         x1 = static_cast<int>(c.uv1.x * atlas.image.width);
    auto y0 = static_cast<int>(c.uv0.y * atlas.image.height),
         y1 = static_cast<int>(c.uv1.y * atlas.image.height);
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += atlas.image.at(x, y)[3] > 0;
    return n;
}

// Holds one font and one atlas for the whole suite, so the glyphs are drawn once and not again for
// each test. The tests only read them.
struct Pictures : ::testing::Test {
    static void SetUpTestSuite() {
        font = new EmojiFont(IconAtlas::kDefaultFont);
        // Built from the font, which therefore has to exist first.
        atlas = new AtlasImage(buildAtlasImage(*font));
    }
    static void TearDownTestSuite() {
        delete atlas;
        delete font;
    }
    static inline EmojiFont* font = nullptr;
    static inline AtlasImage* atlas = nullptr;
};

TEST_F(Pictures, EveryCatalogProductHasAPictureTheFontDraws) {
    ASSERT_TRUE(font->ok()) << font->error() << " (scripts/setup installs fonts-noto-color-emoji)";
    // The message is evaluated only when the check fails, and then the list has a first entry to
    // show.
    EXPECT_TRUE(atlas->missing.empty()) << atlas->missing.front();
    engine::testing::World w;
    scenes::data::Json catalog = scenes::data::table("catalog.json", w->log());
    auto products = catalog.value("products", scenes::data::Json::array());
    // Stops here if the table is missing or empty; otherwise the loop would check nothing and
    // pass.
    ASSERT_FALSE(products.empty());
    for (const auto& p : products) {
        std::string name = scenes::data::picture(p.value("picture", scenes::data::Json::object())).name;
        std::optional<PictureSource> source = pictureSource(name);
        // A product needs a source that is a glyph; a source of another kind is not enough here.
        ASSERT_TRUE(source && source->glyph)
            << scenes::data::text(p, "name") << " has no picture ('" << name << "')";
        // Most of the 136 x 136 cell is the animal or the tin, not a stray pixel.
        EXPECT_GT(coveredPixelsOf(*atlas, name), 136u * 136u / 4) << name;
    }
}

TEST_F(Pictures, EveryPictureAnySceneCanShowHasASource) {
    engine::testing::World w;
    scenes::registerAll(w.world());
    // Gathered over all scenes before any check, so a picture shown in several scenes is tested
    // once.
    std::set<std::string> names;
    for (const std::string& scene : w->sceneNames()) {
        w->loadScene(scene);
        w.step();
        for (auto* image : w->findComponents<engine::Image>(true))
            if (image->picture) names.insert(image->picture.name);
        // Not each scene has to have a manager. Item pictures come from its data, so they are
        // covered even when no widget shows them after one step.
        if (auto* gm = game::GameManager::instance.get())
            for (const auto& item : gm->AllItemData) names.insert(item.itemImage.name);
        for (auto* panel : w->findComponents<game::SelectionStoreHandler>(true)) {
            // Logos and tabs are choices the panel holds, taken from its lists whether or not they
            // are on display.
            for (const auto& logo : panel->logosprite) names.insert(logo.name);
            for (const auto& tab : panel->logoORname) names.insert(tab.name);
        }
    }
    // Guards against passing for nothing: if the scenes gave no pictures, the loop below would
    // have no work.
    EXPECT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        std::optional<PictureSource> source = pictureSource(name);
        EXPECT_TRUE(source) << "no source for the picture '" << name << "'";
        // Sources that are not glyphs are not looked up in the atlas. Here one drawn pixel is
        // enough.
        if (source && source->glyph) {
            EXPECT_GT(coveredPixelsOf(*atlas, name), 0u) << name;
        }
    }
}

TEST(EmojiFont, AMissingFontSaysSoAndDrawsNothing) {
    EmojiFont font("/no/such/font.ttf");
    EXPECT_FALSE(font.ok());
    EXPECT_NE(font.error().find("/no/such/font.ttf"), std::string::npos);
    EXPECT_FALSE(font.glyph(U'\U0001F436'));
    // A font that failed to load still gives a valid atlas, only without cells.
    EXPECT_TRUE(buildAtlasImage(font).cells.empty());
}

}  // namespace
}  // namespace client
