// Widgets in the world: the shop's sign, the racks' price tags and the boxes' labels are found as
// world labels, sized in centimetres, and lie just in front of the face they are printed on (so the
// scene's depth does not hide them), readable by a viewer who looks at that face.
#include "app/world_labels.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "scenes/scenes.h"

namespace client {
namespace {

const WorldLabel* labelOn(const std::vector<WorldLabel>& labels, const engine::Object* o) {
    for (const WorldLabel& l : labels)
        if (l.object == o) return &l;
    return nullptr;
}

TEST(WorldLabels, TheSignAndEveryPriceTagArePrintedOnTheirFrontFaces) {
    engine::testing::World w;
    auto& store = w->service<engine::Store>();  // a shop named in a finished set-up
    store.setInt(game::keys::tuts, 1);
    store.setString(game::keys::ShopName, "Happy Paws");
    store.setInt("0Aquariumsoccupied", 1);  // a goldfish on the aquariums, priced
    store.setString("0AquariumsItemName", "Goldfish");
    store.setFloat(game::keys::priceOf("Goldfish"), 8.8f);
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    w.step();
    std::vector<WorldLabel> labels = worldLabelsOf(w.world());

    engine::Object* sign = w->find("Shop/ShopSign");
    ASSERT_TRUE(sign);
    const WorldLabel* name = labelOn(labels, sign->find("Name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "Happy Paws");
    EXPECT_FLOAT_EQ(name->size.x, 2.6f);
    EXPECT_FLOAT_EQ(name->letterHeight, 0.4f);
    // The street side of the board faces -z; the name lies in front of it, facing the street.
    EXPECT_LT(name->position.z, sign->position().z - 0.05f);
    EXPECT_GT(engine::dot(name->rotation * engine::Vec3::forward(), engine::Vec3{0, 0, 1}), 0.99f);

    int tags = 0;
    for (const engine::Text* t : w->findComponents<engine::Text>()) {
        if (t->object().name() != "PriceText" || t->text == "NO") continue;
        ++tags;
        const WorldLabel* l = labelOn(labels, &t->object());
        ASSERT_TRUE(l) << t->object().parent()->parent()->name();
        const engine::Object& tag = *t->object().parent();
        float inFront = engine::dot(l->position - tag.position(), tag.forward());
        EXPECT_LT(inFront, -0.01f) << "in front of the tag's 2 cm thick board";
        EXPECT_GT(l->letterHeight, 0.05f);
    }
    EXPECT_GE(tags, 1) << "the aquariums' tag shows its price";
}

TEST(WorldLabels, ABoxShowsItsProductsNameCountAndPictureOnItsFront) {
    engine::testing::World w;
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    w.step();
    engine::Object* spot = w->find("Shop/DeliverySpots/Spot1");
    ASSERT_TRUE(spot);
    const auto* goldfish = game::GameManager::instance->findByDeliveryName("Goldfish");
    ASSERT_TRUE(goldfish);
    engine::Object& box =
        w->instantiate(goldfish->delivery_Prefab, spot->position(), engine::Quat::identity());
    w.step();
    std::vector<WorldLabel> labels = worldLabelsOf(w.world());
    const WorldLabel* name = labelOn(labels, box.find("Name"));
    const WorldLabel* count = labelOn(labels, box.find("Quantity"));
    const WorldLabel* picture = labelOn(labels, box.find("Picture"));
    ASSERT_TRUE(name && count && picture);
    EXPECT_EQ(name->text, "Goldfish");
    EXPECT_EQ(count->text, "Quantity: 1");
    EXPECT_EQ(picture->picture, "goldfish");
    for (const WorldLabel* l : {name, count, picture})
        EXPECT_LT(engine::dot(l->position - box.position(), box.forward()), -0.27f) << "on the front face";
}

}  // namespace
}  // namespace client
