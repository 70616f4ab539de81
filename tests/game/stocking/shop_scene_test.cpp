/*
 * Runs the real shop scene and checks its stocking content, then plays the way of a product from
 * order to shelf. Shop loads the scene and offers the moves of a player: stand somewhere, look at
 * something, order a box and pick it up. The tests act through the on-screen buttons, which depend
 * on what the player looks at, so each click follows an aim and some time for the scene to react.
 * Results are read from the racks, the panels and the store.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/level_manager.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"
#include "game/ordering/purchase_manager.h"
#include "game/stocking/bin_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/object_detection.h"
#include "game/stocking/save_manager.h"
#include "game/stocking/wooden_box.h"
#include "scenes/scenes.h"

namespace game {
namespace {

// Each Shop has a world of its own, so orders and stands of one do not reach another. The scenes
// must be registered before one is loaded, and three frames run before a test looks at anything.
struct Shop {
    engine::testing::World w;
    Shop() {
        scenes::registerAll(w.world());
        w->loadScene(scenes::kFirstScene);
        w.step(3);
    }
    // This and player() dereference the search result at once, so they need a scene that holds the
    // component.
    ObjectDetection& od() { return *w->findComponent<ObjectDetection>(); }
    PlayerController& player() { return *w->findComponent<PlayerController>(); }
    bool shown(const engine::Handle<engine::Button>& b) { return b && b->object().activeSelf(); }
    /// Stands the player at `feet` looking at `target`.
    void lookFrom(engine::Vec3 feet, engine::Vec3 target) {
        engine::Object& body = player().object();
        // The body's position lies 0.9 above the feet, so feet at height 0 put it at 0.9.
        body.setPosition(feet + engine::Vec3{0, 0.9f, 0});
        // The move gets two frames before the eye is turned, and one more frame lets the detection
        // react to the new aim.
        w.step(2);
        od().object().lookAt(target);
        w.step(1);
    }
    /// The newest shipment box with this product's label.
    BoxDescription* box(const std::string& product) {
        // Later matches overwrite earlier ones, so this is the newest box only as long as
        // findComponents lists boxes in order of creation. Null when no box has the label.
        BoxDescription* found = nullptr;
        for (BoxDescription* b : w->findComponents<BoxDescription>())
            if (auto* label = b->object().get<WoodenBox>(); label && label->itemName == product) found = b;
        return found;
    }
    /// Orders one unit, waits for its box at the delivery spot and picks it up.
    BoxDescription* fetch(const std::string& product) {
        PurchaseManager::instance->AddOrder(product, 1);
        w.run(6);  // the tutorial's five-second countdown
        BoxDescription* b = box(product);
        // Null stands for two failures: no box came, or the pick-up button refused the click.
        if (!b) return nullptr;
        engine::Vec3 at = b->object().position();
        lookFrom(at + engine::Vec3{0, 0, -2}, at + engine::Vec3{0, 0.2f, 0});
        if (!od().itempick_btn->click()) return nullptr;
        w.run(1);
        return b;
    }
    // Copies the errors logged since the world began; nothing is cleared, so a later call repeats
    // the earlier ones.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST(ShopScene, HasARackOfEveryTagAStandSpaceForEveryKitAndABoxForEveryProduct) {
    Shop s;
    std::set<std::string> tags;
    for (ItemsAvailable* rack : s.w->findComponents<ItemsAvailable>()) {
        tags.insert(rack->Tag);
        EXPECT_GT(rack->Max_Spaces, 0) << rack->object().name();
        // An unstocked rack carries the name "NO" rather than an empty one.
        EXPECT_EQ(rack->ItemName, "NO");
        ASSERT_TRUE(rack->purchasePos) << rack->object().name();
    }
    // The set merges racks that share a tag, so this checks which kinds exist and not how many
    // racks there are.
    EXPECT_EQ(tags, (std::set<std::string>{"Dog", "Bird", "Fish", "Reptile", "Food"}));
    EXPECT_EQ(AvailableSpace::instance->ActiveStands.size(), 5u);  // placed stands join when set up
    ObjectDetection& od = s.od();
    ASSERT_EQ(od.things.size(), 5u);
    for (const auto& kit : od.things) EXPECT_EQ(kit.Spaces.size(), 2u) << kit.Name;
    auto& catalog = GameManager::instance->AllItemData;
    ASSERT_EQ(SaveManager::Instance->furnitureboxesPrefab.size(), catalog.size());
    // Prefabs and catalog are compared index by index, so their order has to agree as well as
    // their contents. The size check above keeps the index in range.
    for (size_t i = 0; i < catalog.size(); ++i)
        EXPECT_EQ(SaveManager::Instance->furnitureboxesPrefab[i].name(), catalog[i].delivery_Prefab.name());
    EXPECT_GE(LevelManager::Instance->DeliverySpawnPosition.size(), 3u);
    EXPECT_TRUE(BinManager::Instance);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

TEST(ShopScene, AnOrderedCrateIsCarriedToTheFoodShelvesAndHandedOverUnitByUnit) {
    Shop s;
    PurchaseManager::instance->AddOrder("Dog Food", 1);
    s.w.run(6);  // the tutorial's five-second countdown, then the box at the third spot
    // Shipment boxes carry a WoodenBox label; the set-up's trash bag is a BoxDescription too.
    std::vector<BoxDescription*> boxes;
    for (BoxDescription* b : s.w->findComponents<BoxDescription>())
        if (b->object().get<WoodenBox>()) boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 1u);
    BoxDescription& crate = *boxes[0];
    EXPECT_EQ(crate.instanceNo, 1);
    engine::Vec3 spot = LevelManager::Instance->DeliverySpawnPosition[2]->position();
    EXPECT_LT(engine::distance(crate.object().position(), spot), 0.3f);

    ObjectDetection& od = s.od();
    s.lookFrom(spot + engine::Vec3{0, 0, -2}, crate.object().position() + engine::Vec3{0, 0.2f, 0});
    EXPECT_TRUE(s.shown(od.itempick_btn));
    EXPECT_EQ(od.dname->text, "Dog Food");
    EXPECT_EQ(od.dcount->text, "8");
    EXPECT_EQ(od.BoxImage->picture.name,
              GameManager::instance->findByDeliveryName("Dog Food")->itemImage.name);
    EXPECT_TRUE(od.itempick_btn->click());
    // The pick-up button goes at once, while the throw button is looked for only after the crate
    // has had a second to reach the hand.
    EXPECT_FALSE(s.shown(od.itempick_btn));
    s.w.run(1);
    EXPECT_TRUE(s.shown(od.itemthrow_btn));

    engine::Object* shelves = s.w->find("Shop/Racks/FoodShelves");
    ASSERT_NE(shelves, nullptr);
    s.lookFrom({-5.5f, 0, 8.5f}, shelves->position());
    ASSERT_TRUE(s.shown(od.PlaceFood_btn));
    EXPECT_TRUE(od.PlaceFood_btn->click());
    // Eight units 0.2 s apart have seven gaps, 1.4 s in all, so 1.5 s sees them all placed. The
    // price panel needs at least 0.4 s more and is still closed then; the later 0.6 s brings the
    // total to 2.1 s.
    s.w.run(1.5f);
    auto& store = s.w->service<engine::Store>();
    // A rack's key is its main index, its object name and the field, here 0, FoodShelves and
    // occupied. A box's key starts with its number and B.
    EXPECT_EQ(store.getInt("0FoodShelvesoccupied"), 8);
    EXPECT_EQ(store.getString("0FoodShelvesItemName"), "Dog Food");
    EXPECT_EQ(store.getInt("1BPlacesFilled"), 0);
    EXPECT_FALSE(LevelManager::Instance->SetPricePanel->activeSelf());
    s.w.run(0.6f);  // never priced: the price panel opens 0.4 s after the crate is found empty
    EXPECT_TRUE(LevelManager::Instance->SetPricePanel->activeSelf());
    EXPECT_EQ(LevelManager::Instance->temp_price_name, "Dog Food");
    EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

TEST(ShopScene, AStandSetUpFromEachKitTakesUnitsFromAMatchingCrate) {
    struct Case {
        const char* kit;
        const char* space;  // the first space the kit is offered
        const char* product;
        int units;  // a crate's units, as many as the stand's four slots take
    };
    // A Dog Food crate holds eight units but the stand has four slots, so four are placed; for the
    // animals the count is one.
    const Case cases[] = {
        {"Cage Rack Kit", "CageSpace1", "Puppy", 1},
        {"Bird Rack Kit", "BirdSpace1", "Parrot", 1},
        {"Aquarium Kit", "AquariumSpace1", "Goldfish", 1},
        {"Terrarium Kit", "TerrariumSpace1", "Turtle", 1},
        {"Food Shelf Kit", "FoodShelfSpace1", "Dog Food", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kit);
        // A new shop for each kit keeps boxes and stands of the previous case out of this one. A
        // failed ASSERT leaves the whole test, so the kits after it are not tried.
        Shop s;
        ObjectDetection& od = s.od();
        ASSERT_TRUE(s.fetch(c.kit));
        ASSERT_TRUE(s.shown(od.Open_btn));
        EXPECT_TRUE(od.Open_btn->click());
        s.w.run(0.5f);
        engine::Object* space = s.w->find(std::string("Shop/StandSpaces/") + c.space);
        ASSERT_NE(space, nullptr);
        s.lookFrom(space->position() + engine::Vec3{0, 0, -2.5f},
                   space->position() + engine::Vec3{0, 0.9f, 0});
        ASSERT_TRUE(s.shown(od.PlaceRack_btn));
        EXPECT_TRUE(od.PlaceRack_btn->click());
        s.w.run(0.5f);

        // Child 0 of a space is the real stand, and the rack component may sit on it or below it.
        auto* stand = space->child(0)->getInChildren<ItemsAvailable>();
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(stand->Max_Spaces, 4) << "the stand's slots";
        EXPECT_FALSE(stand->full);
        ASSERT_TRUE(s.fetch(c.product));
        // The stand's origin lies 0.9 above the floor, so the feet go 0.9 lower. lookFrom adds the
        // 0.9 again, which leaves the body level with the stand.
        s.lookFrom(stand->object().position() + engine::Vec3{0, -0.9f, -2}, stand->object().position());
        if (stand->check) {  // bird cages and terrariums open their door first
            ASSERT_TRUE(s.shown(od.door_btn));
            EXPECT_TRUE(od.door_btn->click());
            s.w.step(2);
        }
        ASSERT_TRUE(s.shown(od.PlaceFood_btn));
        EXPECT_TRUE(od.PlaceFood_btn->click());
        s.w.run(2.5f);
        EXPECT_EQ(stand->occupied, c.units);
        EXPECT_EQ(stand->ItemName, c.product);
        // The stand builds its own key prefix, so the test does not depend on the name the set-up
        // gave it.
        EXPECT_EQ(s.w->service<engine::Store>().getInt(stand->recordPrefix() + "occupied"), c.units);
        for (const auto& e : s.errors()) ADD_FAILURE() << e;
    }
}

}  // namespace
}  // namespace game
