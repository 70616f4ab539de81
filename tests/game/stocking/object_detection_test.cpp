/*
 * Drives an ObjectDetection hub through small scenes: a test places boxes, racks or dirt, turns
 * the eye towards one of them and steps the world so that the look rays find it. It then calls the
 * hub's button methods and checks the buttons, outlines, animations, saved values and logged
 * messages that follow. An aim is followed by a step before anything is checked, because the hub
 * works out its target while the world runs. What the hub carries changes what it offers next, so
 * tests pick a box up first when a rack or the bin has to react to it. Waiting is counted in steps
 * of 0.02 s, so 10 steps are 0.2 s.
 */
#include <gtest/gtest.h>

#include "game/core/saved_keys.h"
#include "tests/game/stocking/hub_fixture.h"

namespace game {
namespace {

using testing::shown;
using testing::store;

// The members depend on one another in this order: the hub is built in the world, and `od` refers
// into the hub.
struct LookRays : ::testing::Test {
    engine::testing::World tw;
    testing::Hub h{tw.world()};
    ObjectDetection& od = *h.od;
    // The default of -99 tells a box with no saved count from one saved as empty.
    int placesFilled(int n) { return store(tw).getInt(keys::join(n, keys::BPlacesFilled), -99); }
};

// ---- looking at boxes, carrying them --------------------------------------------------------

TEST_F(LookRays, LookingAtACrateShowsThePickUpButtonsAndItsPanelAndPickingItUpCarriesItToTheHand) {
    // The last argument is the box's number, which leads its keys in the store, as the 4 does in
    // "4BPosX" further down.
    BoxDescription& crate = h.box("Dog Food", {0, 1.2f, 2.5f}, 3);
    // A first step without an aim shows that the button is off until the crate is looked at.
    h.step(1);
    EXPECT_FALSE(shown(od.itempick_btn));
    h.aim(crate.object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.itempick_btn));
    EXPECT_TRUE(shown(od.itempick_btn2));
    EXPECT_TRUE(od.anim->isInState("Open"));
    EXPECT_EQ(od.dname->text, "Dog Food");
    EXPECT_EQ(od.dcount->text, "8");
    EXPECT_EQ(od.BoxImage->picture.name, "Dog FoodPicture");
    // Half of the picture's own 200 x 100.
    EXPECT_EQ(od.BoxImage->object().get<engine::UiRect>()->size, (engine::Vec2{100, 50}));
    EXPECT_TRUE(crate.object().get<engine::Outline>()->enabled());
    EXPECT_EQ(od.target(), &crate.object());

    od.ItemPick();
    EXPECT_TRUE(od.anim->isInState("Close"));
    EXPECT_FALSE(shown(od.itemthrow_btn));  // still on its way
    // 40 steps are 0.8 s, enough for the crate to travel to the hand. Its parent and local
    // position are checked only after that.
    h.step(40);
    EXPECT_EQ(crate.object().parent(), h.hold);
    EXPECT_EQ(crate.object().localPosition(), engine::Vec3::zero());
    EXPECT_TRUE(shown(od.itemthrow_btn));
    EXPECT_FALSE(shown(od.Open_btn));  // a crate is not opened, it is handed over
    EXPECT_TRUE(crate.Opened);
    EXPECT_FALSE(crate.object().get<engine::Outline>()->enabled());
    // In the hand the body is kinematic and its collider is off, so physics neither pulls the
    // crate away nor lets it block a ray.
    EXPECT_TRUE(crate.object().get<engine::RigidBody>()->isKinematic);
    EXPECT_FALSE(crate.object().get<engine::BoxCollider>()->enabled());
}

TEST_F(LookRays, LookingFromOneBoxToAnotherRestartsThePanelAndMovesTheOutline) {
    BoxDescription& a = h.box("Dog Food", {-0.4f, 1.2f, 2.5f}, 1);
    BoxDescription& b = h.box("Puppy", {0.4f, 1.2f, 2.5f}, 2);
    h.aim(a.object().position());
    h.step(5);
    // The panel's animation has to be under way first, or the return to 0 after the change of box
    // would prove nothing.
    EXPECT_GT(od.anim->normalizedTime(), 0.f);
    // The look passes from one box to the other with no empty view between them, so the hub must
    // notice the change of target itself and not rely on the first box being lost.
    h.aim(b.object().position());
    h.step(1);
    EXPECT_EQ(od.anim->normalizedTime(), 0.f);
    EXPECT_FALSE(a.object().get<engine::Outline>()->enabled());
    EXPECT_TRUE(b.object().get<engine::Outline>()->enabled());
    EXPECT_EQ(od.dname->text, "Puppy");
    EXPECT_EQ(od.dcount->text, "1");
    h.aimAtNothing();
    h.step(1);
    EXPECT_FALSE(shown(od.itempick_btn));
    EXPECT_FALSE(b.object().get<engine::Outline>()->enabled());
    EXPECT_TRUE(od.anim->isInState("Close"));
}

// Letting go undoes what carrying did: no parent, a moving body and a working collider, all before
// the next step. The position is saved later, and after 60 steps, or 1.2 s, the record must be
// there.
TEST_F(LookRays, ThrowingPutsTheBoxBackIntoPlayAndSavesItASecondLater) {
    BoxDescription& crate = h.box("Puppy", {0, 1.2f, 2.5f}, 4);
    h.carry(crate.object());
    ASSERT_EQ(crate.object().parent(), h.hold);
    od.ItemThrow();
    EXPECT_EQ(crate.object().parent(), nullptr);
    EXPECT_FALSE(crate.object().get<engine::RigidBody>()->isKinematic);
    EXPECT_TRUE(crate.object().get<engine::BoxCollider>()->enabled());
    // Taken after the release, so the distance measured is the flight alone and not the way from
    // the hand.
    engine::Vec3 from = crate.object().position();
    h.step(10);
    // Thrown up and forward along the eye's view.
    EXPECT_GT(crate.object().position().z, from.z + 0.2f);
    h.step(50);
    EXPECT_TRUE(store(tw).has("4BPosX"));
    EXPECT_EQ(od.target(), nullptr);
}

TEST(LookRayRelease, ABoxThrownAtAWallIsLetGoOnThePlayersSideAndStaysInTheShop) {
    // The hold point is a metre ahead of the eye; walls at various distances in front of it.
    for (float wallZ : {0.4f, 0.7f, 1.1f, 3.f}) {
        SCOPED_TRACE(wallZ);
        engine::testing::World tw;
        testing::Hub h{tw.world()};
        {
            engine::World::BuildScope scope(tw.world());
            auto& wall = tw->create("Wall");
            // The wall is 0.2 thick and centred 0.1 behind wallZ, so its near face lies exactly at
            // wallZ. For 0.4 the centre is at 0.5 and the face at 0.4.
            wall.setPosition({0, 1.5f, wallZ + 0.1f});
            wall.add<engine::BoxCollider>().size = {6, 3, 0.2f};
        }
        // The box starts at least 0.3 in front of the wall and never beyond 0.5: the four walls
        // give z 0.1, 0.4, 0.5 and 0.5.
        BoxDescription& crate = h.box("Puppy", {0, 0.2f, std::min(wallZ - 0.3f, 0.5f)}, 4);
        h.step(10);
        h.carry(crate.object());
        ASSERT_EQ(crate.object().parent(), h.hold);
        // The view goes straight along z, so the throw heads for the wall. At 0.4 and 0.7 the hold
        // point itself is behind the wall's face, so the box can't simply be released where it
        // hangs.
        h.aim(h.eye->position() + engine::Vec3{0, 0, 1});
        h.step(1);
        h.od->ItemThrow();
        // Checked before the next step, so it tests the place of release and not where physics
        // moved the box to.
        EXPECT_LT(crate.object().position().z, wallZ) << "let go in front of the wall";
        h.step(100);
        engine::Vec3 p = crate.object().position();
        EXPECT_LT(p.z, wallZ);
        EXPECT_GT(p.y, 0.f) << "lying on the floor";
        // The saved record matters as well: a box saved behind the wall would come back there.
        EXPECT_LT(store(tw).getFloat("4BPosZ"), wallZ);
        EXPECT_GT(store(tw).getFloat("4BPosY"), 0.f);
    }
}

TEST_F(LookRays, ABoxFoundBelowTheFloorIsPutBackAtADeliverySpotAndSavedThere) {
    {
        engine::World::BuildScope scope(tw.world());
        auto& spot = tw->create("DeliverySpot");
        spot.setPosition({2, 0, 3});
        // This is the one delivery spot the test adds, which makes the place the box returns to
        // predictable.
        h.lm.DeliverySpawnPosition.emplace_back(spot);
    }
    BoxDescription& crate = h.box("Puppy", {0, 1.2f, 2.5f}, 4);
    h.step(1);
    crate.object().setPosition({0, -40, 2.5f});  // through a gap, or restored from a record in the void
    // At this speed a step of 0.02 s covers 0.6 m, three times the tolerance used below.
    crate.object().get<engine::RigidBody>()->setVelocity({0, -30, 0});
    h.step(1);
    // The spot is at height 0 and the box is expected 1 above it, so that it drops onto the floor
    // from there. The store must hold the new height too, not the -40.
    EXPECT_LT(engine::distance(crate.object().position(), {2, 1, 3}), 0.2f);
    EXPECT_NEAR(store(tw).getFloat("4BPosY"), 1, 0.2f);
    h.step(100);
    EXPECT_NEAR(crate.object().position().x, 2, 0.2f);
    EXPECT_GT(crate.object().position().y, 0.f);
    EXPECT_TRUE(tw.log().contains(engine::LogLevel::Warning, "box 4 fell out of the shop"));
}

// ---- holding a crate in front of racks ------------------------------------------------------

TEST_F(LookRays, AHeldCrateHandsOverAsManyUnitsAsTheRackHasFreeSlotsOneEveryFifthOfASecond) {
    // The rack has 5 slots, 2 of them taken, and the crate has 8 units, so 3 units can move and 5
    // must remain. The crate's saved count should therefore go 8, 7, 6, 5 and then stay.
    auto shelf = h.rack("Shelf", "Food", 5, {1.5f, 1.3f, 3});
    BoxDescription& crate = h.box("Dog Food", {0, 1.2f, 2.5f}, 5);
    h.carry(crate.object());
    shelf.rack->ItemName = "Dog Food";
    shelf.rack->occupied = 2;  // three slots left
    h.aim(shelf.object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.PlaceFood_btn));
    EXPECT_FALSE(shown(od.itemthrow_btn));
    EXPECT_TRUE(shelf.preview->enabled());
    EXPECT_TRUE(shelf.outline->enabled());
    EXPECT_EQ(shelf.outline->outlineColor, engine::Color::green());
    EXPECT_FALSE(shown(od.door_btn));

    od.PlaceFood_btn->click();  // bound to PlaceDog at start
    // The first unit leaves within the click itself, before a step has run.
    EXPECT_EQ(placesFilled(5), 7);
    // Nine steps are 0.18 s, just short of the 0.2 s between units. The tenth step brings the next
    // one.
    h.step(9);
    EXPECT_EQ(placesFilled(5), 7);
    h.step(1);
    EXPECT_EQ(placesFilled(5), 6);
    h.step(10);
    EXPECT_EQ(placesFilled(5), 5);
    // Another 0.6 s would be time for three more units, so a hand-over that overlooked the full
    // rack would show here.
    h.step(30);
    EXPECT_EQ(placesFilled(5), 5);
    // The rack's list holds the 3 units handed over. The 2 taken slots were set as a bare number
    // and have no items.
    EXPECT_EQ(shelf.rack->items.size(), 3u);
    EXPECT_TRUE(shelf.rack->full);
    // Now the rack is full: the hand-over button gives way to the throw button and the full message.
    EXPECT_FALSE(shown(od.PlaceFood_btn));
    EXPECT_TRUE(shown(od.itemthrow_btn));
    EXPECT_TRUE(h.lm.full->activeSelf());
    EXPECT_FALSE(shelf.preview->enabled());
}

// The button is offered although the products differ. The refusal comes when it is pressed, so the
// hub must compare the names then and leave rack, crate and store alone.
TEST_F(LookRays, ARackHoldingAnotherProductAnswersWithTheMessageAndChangesNothing) {
    auto shelf = h.rack("Shelf", "Food", 5, {1.5f, 1.3f, 3});
    BoxDescription& crate = h.box("Dog Food", {0, 1.2f, 2.5f}, 6);
    h.carry(crate.object());
    shelf.rack->ItemName = "Cat Food";
    shelf.rack->occupied = 1;
    h.aim(shelf.object().position());
    h.step(1);
    ASSERT_TRUE(shown(od.PlaceFood_btn));
    // Counting how often the message was switched on also catches a restart, which a look at its
    // active state would miss if it was already showing.
    int before = h.cantBeDiffShown->enables;
    od.PlaceDog();
    EXPECT_EQ(h.cantBeDiffShown->enables, before + 1);  // switched off and on again: the message restarts
    // 0.4 s is time for two units, so a hand-over started by mistake would be noticed.
    h.step(20);
    EXPECT_EQ(shelf.rack->ItemName, "Cat Food");
    EXPECT_EQ(shelf.rack->occupied, 1);
    EXPECT_EQ(crate.clothes->size(), 8u);
    EXPECT_EQ(store(tw).getInt("6BPlacesFilled"), 8);
}

// A full rack's tag, a product of the kind it takes, and whether its outline stays on when it
// refuses the crate.
struct BlockedRack {
    const char* tag;
    const char* product;
    bool outlineOn;
};

TEST_F(LookRays, AFullRackBlocksTheHandOverAndShowsTheFullMessageKeepingTheOutlineByKind) {
    // Bird and fish racks drop their outline, the other three keep it. Each row has its own world
    // and hub, so nothing carried or shown in one row reaches the next.
    for (BlockedRack c : {BlockedRack{"Dog", "Puppy", true}, BlockedRack{"Bird", "Parrot", false},
                          BlockedRack{"Fish", "Goldfish", false}, BlockedRack{"Reptile", "Turtle", true},
                          BlockedRack{"Food", "Dog Food", true}}) {
        SCOPED_TRACE(c.tag);
        engine::testing::World fresh;
        testing::Hub hub(fresh.world());
        auto rack = hub.rack("Full", c.tag, 1, {1.5f, 1.3f, 3});
        BoxDescription& crate = hub.box(c.product, {0, 1.2f, 2.5f}, 1);
        hub.carry(crate.object());
        // The rack already holds the crate's own product, so being full is the one reason left to
        // refuse it.
        rack.rack->ItemName = c.product;
        rack.rack->occupied = 1;
        // The flag is set beside the count, as no hand-over has run here that would have set it.
        rack.rack->full = true;
        hub.aim(rack.object().position());
        hub.step(1);
        EXPECT_TRUE(hub.lm.full->activeSelf());
        EXPECT_FALSE(shown(hub.od->PlaceFood_btn));
        EXPECT_TRUE(shown(hub.od->itemthrow_btn));
        EXPECT_FALSE(rack.preview->enabled());
        EXPECT_EQ(rack.outline->enabled(), c.outlineOn);
    }
}

// The rack is built with its door shut and all 3 slots free. The refusal must come from the door,
// and the message about a full rack would mislead the player.
TEST_F(LookRays, AClosedDoorBlocksWithoutAMessage) {
    auto birds = h.rack("Birds", "Bird", 3, {1.5f, 1.3f, 3}, false);
    BoxDescription& crate = h.box("Parrot", {0, 1.2f, 2.5f}, 1);
    h.carry(crate.object());
    h.aim(birds.object().position());
    h.step(1);
    EXPECT_FALSE(shown(od.PlaceFood_btn));
    EXPECT_TRUE(shown(od.itemthrow_btn));
    EXPECT_FALSE(h.lm.full->activeSelf());
    EXPECT_FALSE(birds.outline->enabled());  // a blocked bird cage drops its outline
}

// The two racks turn red for different reasons: the shelf takes food but the crate has nothing
// left to give, while the cage is for another kind altogether.
TEST_F(LookRays, ACrateWithNoUnitsNeverFitsAndAWrongKindOfRackTurnsRed) {
    auto shelf = h.rack("Shelf", "Food", 5, {1.5f, 1.3f, 3});
    auto cage = h.rack("Cage", "Dog", 3, {-1.5f, 1.3f, 3});
    BoxDescription& crate = h.box("Dog Food", {0, 1.2f, 2.5f}, 2);
    h.step(1);
    crate.Placements(0);
    // The count and the crate's list of positions are emptied together, so that both agree that no
    // unit is left.
    crate.object().get<FoodCrate>()->Pos_list->clear();
    h.carry(crate.object());
    h.aim(shelf.object().position());
    h.step(1);
    EXPECT_FALSE(shown(od.PlaceFood_btn));
    EXPECT_TRUE(shown(od.itemthrow_btn));
    EXPECT_EQ(shelf.outline->outlineColor, engine::Color::red());
    EXPECT_TRUE(shelf.outline->enabled());
    // From one rack to another: the first goes dark, the second turns red.
    h.aim(cage.object().position());
    h.step(1);
    EXPECT_FALSE(shelf.outline->enabled());
    EXPECT_TRUE(cage.outline->enabled());
    EXPECT_EQ(cage.outline->outlineColor, engine::Color::red());
    h.aimAtNothing();
    h.step(1);
    EXPECT_FALSE(cage.outline->enabled());
    EXPECT_TRUE(tw.log().contains(engine::LogLevel::Info, "Here"));
}

// ---- binning ---------------------------------------------------------------------------------

TEST_F(LookRays, AHeldBoxAimedAtTheBinGoesInAndIsNotRestored) {
    BoxDescription& crate = h.box("Puppy", {0, 1.2f, 2.5f}, 9);
    h.carry(crate.object());
    // Binning destroys the box, so the last checks go through this handle. After the long wait
    // `crate` no longer refers to a living object.
    engine::Handle<engine::Object> handle(crate.object());
    h.aim(h.bin->object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.Bin_btn));
    EXPECT_TRUE(shown(od.Bin_btn2));
    EXPECT_TRUE(h.bin->object().get<engine::Outline>()->enabled());
    // Looking away and back again shows that the bin's button and outline follow the view and are
    // not left on by the first look.
    h.aimAtNothing();
    h.step(1);
    EXPECT_FALSE(shown(od.Bin_btn));
    EXPECT_FALSE(h.bin->object().get<engine::Outline>()->enabled());
    h.aim(h.bin->object().position());
    h.step(1);
    od.Binnning();
    // The box is recorded as gone before its fall into the bin has played out, so stopping in
    // between would not bring it back.
    EXPECT_EQ(store(tw).getInt("9Bavailable"), 0);
    EXPECT_TRUE(h.bin->anim->isInState("Open"));
    EXPECT_FALSE(shown(od.Bin_btn));
    EXPECT_FALSE(shown(od.itemthrow_btn));
    // Two seconds cover the box's way into the bin and the lid closing after it.
    h.step(100);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(h.bin->anim->isInState("Close"));
}

// ---- doors, prices, the shop's name ----------------------------------------------------------

TEST_F(LookRays, ACageDoorLightsUpWhenLookedAtAndItsButtonOpensIt) {
    // The last argument builds the cage with its door shut. Nothing is carried here, unlike in the
    // earlier test with a closed door.
    auto birds = h.rack("Birds", "Bird", 3, {1.5f, 1.3f, 3}, false);
    birds.rack->check = true;
    engine::Animator* door;
    engine::Outline* doorOutline;
    {
        engine::World::BuildScope scope(tw.world());
        door = &birds.door->add<engine::Animator>();
        door->addState("close");
        door->addState("open");
        doorOutline = &birds.door->add<engine::Outline>();
        // The outline starts switched off, so finding it on later proves that the look did it.
        doorOutline->setEnabled(false);
    }
    birds.rack->doorAnim = *door;
    h.aim(birds.object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.door_btn));
    EXPECT_TRUE(doorOutline->enabled());
    // The door's flag is read straight after the call, with no step between.
    od.OpenDoor();
    EXPECT_TRUE(birds.rack->open);
    h.aimAtNothing();
    h.step(1);
    EXPECT_FALSE(shown(od.door_btn));
    EXPECT_FALSE(doorOutline->enabled());
}

TEST_F(LookRays, APricedShelfOffersItsPriceLabelAndTheShopSignItsNameButton) {
    auto shelf = h.rack("Shelf", "Food", 3, {1.5f, 1.3f, 3});
    h.aim(shelf.object().position());
    h.step(1);
    EXPECT_FALSE(shown(od.SetPrice_btn));  // an empty shelf has no price to set
    shelf.label->itemName = "Dog Food";
    // The eye has not moved. The hub looks again on this step, so a product put on the label is
    // noticed without a new aim.
    h.step(1);
    EXPECT_TRUE(shown(od.SetPrice_btn));
    od.SetPrice();
    EXPECT_TRUE(h.lm.SetPricePanel->activeSelf());
    // The panel has to know which product it is pricing, so the label's name must have been passed
    // on to the level manager.
    EXPECT_EQ(h.lm.temp_price_name, "Dog Food");

    engine::Object* sign;
    {
        engine::World::BuildScope scope(tw.world());
        sign = &tw->create("ShopSign");
        sign->setTag("shopname");
        // The sign needs its own layer as well as its tag, and a collider for the ray to hit. It
        // hangs 12 away, much farther than the shelf.
        sign->setLayer(testing::kShopNameLayer);
        sign->setPosition({0, 4, 12});
        sign->add<engine::BoxCollider>().size = {4, 1, 0.2f};
    }
    h.aim(sign->position());
    h.step(1);
    EXPECT_TRUE(shown(od.ShopName_btn));
    EXPECT_FALSE(shown(od.SetPrice_btn));
}

// ---- cleaning --------------------------------------------------------------------------------

engine::Object& cleanable(engine::World& w, const char* name, const char* tag, const char* kind,
                          engine::Vec3 at) {
    // Makes one thing that can be cleaned. The object's tag and the `Naming` tag are separate
    // values: a muddy floor has "pocha" as the first and "floor" as the second.
    engine::World::BuildScope scope(w);
    auto& o = w.create(name);
    o.setTag(tag);
    o.setLayer(testing::kItemsLayer);
    o.setPosition(at);
    // The box is 0.1 high, so placed at height 0.05 it rests exactly on 0.
    o.add<engine::BoxCollider>().size = {0.6f, 0.1f, 0.6f};
    // Starts in the yellow that the hub is expected to give back when the look moves on.
    o.add<engine::Outline>().outlineColor = {1, 235.f / 255, 4.f / 255, 1};
    o.add<Naming>().Tag = kind;
    return o;
}

// The piles are 0.6 wide and centred at -0.5 and 0.5, so they cover -0.8 to -0.2 and 0.2 to 0.8.
// The gap of 0.4 keeps the two aims apart.
TEST_F(LookRays, LookingFromOneCleanableToAnotherTurnsTheFirstYellowAndTheSecondGreen) {
    auto& a = cleanable(tw.world(), "PileA", "pile", "paper", {-0.5f, 0.05f, 2});
    auto& b = cleanable(tw.world(), "PileB", "pile", "paper", {0.5f, 0.05f, 2});
    engine::Color yellow{1, 235.f / 255, 4.f / 255, 1};
    h.aim(a.position());
    h.step(1);
    EXPECT_TRUE(shown(od.Fill_btn));
    EXPECT_EQ(a.get<engine::Outline>()->outlineColor, engine::Color::green());
    h.aim(b.position());
    h.step(1);
    EXPECT_EQ(a.get<engine::Outline>()->outlineColor, yellow);
    EXPECT_EQ(b.get<engine::Outline>()->outlineColor, engine::Color::green());
    // Filling acts on the current target at once. The first pile must stay, or the hub would still
    // be holding on to its old target.
    od.StartFilling();
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(a.activeSelf());
}

// A full mop takes 0.25 s and the fill image shows the share done, so 0.12 s gives 0.12 / 0.25 =
// 0.48. Letting go throws that share away.
TEST_F(LookRays, MoppingCompletesAfterHalfTheFillDurationAndReleasingEarlierStartsAgain) {
    LogoNameHandler& tasks = h.addSetupTasks();
    auto& spill = cleanable(tw.world(), "Spill", "pocha", "floor", {0, 0.05f, 2});
    h.aim(spill.position());
    h.step(1);
    ASSERT_TRUE(shown(od.Pocha_btn));
    od.StartPocha();
    EXPECT_TRUE(shown(od.Pocha));
    h.step(6);  // 0.12 s of the 0.25 s
    EXPECT_NEAR(od.pocha_fillimage->fillAmount(), 0.48f, 1e-4f);
    od.StopPocha();
    EXPECT_EQ(od.pocha_fillimage->fillAmount(), 0.f);
    EXPECT_FALSE(shown(od.Pocha));
    od.StartPocha();
    // Had the first 0.12 s been kept, the total would now be 0.36 s and the spill already gone.
    h.step(12);  // 0.24 s: not yet
    EXPECT_TRUE(spill.activeSelf());
    // Slot 4 is the task this spill counts into, and it may rise only on completion.
    EXPECT_EQ(tasks.currentTasks[4], 0);
    h.step(1);  // 0.26 s
    EXPECT_FALSE(spill.activeSelf());
    EXPECT_EQ(tasks.currentTasks[4], 1);
    EXPECT_TRUE(shown(od.pocha_Particles));
    EXPECT_FALSE(shown(od.Pocha));
    EXPECT_EQ(od.pocha_fillimage->fillAmount(), 0.f);
    // 51 steps are 1.02 s, by which time the particles must have been switched off again.
    h.step(51);
    EXPECT_FALSE(shown(od.pocha_Particles));
}

// ---- moving the look straight from one target to another ---------------------------------------

struct Leaflet : engine::Component, Turnable {
    // Remembers that `Turn` was called, which is how the test can tell that the paper's button
    // reached this object.
    bool turned = false;
    void Turn() override { turned = true; }
};

/// A kind of thing the pick-up ray finds: how the scene makes it, the button it shows, and what its
/// button does to it.
struct TargetKind {
    const char* name;
    // The lambdas in the table capture nothing, so they fit plain function pointers and get the
    // hub passed in.
    engine::Object& (*make)(testing::Hub&, engine::Vec3 at);
    // A pointer to a member, not a button, because each pair of kinds builds a new hub. It is
    // applied as `od.*button` once that hub exists.
    engine::Handle<engine::Button> ObjectDetection::*button;
    void (ObjectDetection::*action)();
    bool (*done)(testing::Hub&, engine::Object&);  ///< the action reached it
    // True where the action leaves the thing in the hand, which must then be emptied before the
    // hub is asked for another target.
    bool carried;
};

// Gathers the texts of the log's error lines, so a test can report each as a failure of its own.
std::vector<std::string> errors(engine::testing::World& tw) {
    std::vector<std::string> out;
    for (const auto& l : tw.log().lines())
        if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
}

// A carried object hangs under the hold point, and the parent changes when it arrives there, so
// this is false while it is still on its way.
bool inHand(testing::Hub& h, engine::Object& o) { return o.parent() == h.hold; }
bool cleanedAway(testing::Hub&, engine::Object& o) { return !o.activeSelf(); }

// The box has to stay first, because the test below recognises it by its place in the table. The
// trash bag shares its button and action, so one pair of kinds keeps the same button while the
// target changes.
const TargetKind kTargetKinds[] = {
    {"box",
     [](testing::Hub& h, engine::Vec3 at) -> engine::Object& { return h.box("Dog Food", at, 1).object(); },
     &ObjectDetection::itempick_btn, &ObjectDetection::ItemPick, inHand, true},
    {"trash bag",
     [](testing::Hub& h, engine::Vec3 at) -> engine::Object& {
         // The bag is tagged and outlined like dirt, but the body and box description added here
         // let it be picked up and carried like a box.
         auto& o = cleanable(h.w, "TrashBag", "dirt", "trash", at);
         engine::World::BuildScope scope(h.w);
         o.add<engine::RigidBody>().mass = 1;
         o.add<BoxDescription>().BoxType = "Trash";
         return o;
     },
     &ObjectDetection::itempick_btn, &ObjectDetection::ItemPick, inHand, true},
    {"dirt pile",
     [](testing::Hub& h, engine::Vec3 at) -> engine::Object& {
         return cleanable(h.w, "Pile", "pile", "paper", at);
     },
     &ObjectDetection::Fill_btn, &ObjectDetection::StartFilling, cleanedAway, false},
    {"muddy floor",
     [](testing::Hub& h, engine::Vec3 at) -> engine::Object& {
         return cleanable(h.w, "Mud", "pocha", "floor", at);
     },
     &ObjectDetection::Pocha_btn, &ObjectDetection::StartPocha, cleanedAway, false},
    {"paper",
     [](testing::Hub& h, engine::Vec3 at) -> engine::Object& {
         auto& o = cleanable(h.w, "Paper", "paper", "paper", at);
         engine::World::BuildScope scope(h.w);
         o.add<Leaflet>();
         return o;
     },
     &ObjectDetection::Paper_btn, &ObjectDetection::PaperButton,
     [](testing::Hub&, engine::Object& o) { return o.get<Leaflet>()->turned; }, false},
};

// Runs every ordered pair of different kinds, 5 x 4 = 20, since going from a box to dirt leaves
// other things to undo than going from dirt to a box.
TEST(LookRayRetarget, TheOldTargetsButtonsHideAndTheNewOnesActOnTheNewTargetWithoutLockingTheHub) {
    const auto buttons = {&ObjectDetection::itempick_btn, &ObjectDetection::itempick_btn2,
                          &ObjectDetection::Paper_btn, &ObjectDetection::Pocha_btn,
                          &ObjectDetection::Fill_btn};
    for (const TargetKind& from : kTargetKinds) {
        for (const TargetKind& to : kTargetKinds) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
            engine::testing::World tw;
            testing::Hub h{tw.world()};
            ObjectDetection& od = *h.od;
            h.addSetupTasks();  // what the cleaning counts into
            engine::Object& a = from.make(h, {-0.6f, 0.1f, 2.2f});
            engine::Object& b = to.make(h, {0.6f, 0.1f, 2.2f});
            h.step(10);  // boxes settle on the floor
            h.aim(a.position());
            h.step(1);
            ASSERT_TRUE(shown(od.*from.button));
            h.aim(b.position());
            h.step(1);
            for (auto button : buttons) {
                // The second pick-up button appears together with the first, though the table
                // names only the first. Both count as the new target's own, and the rest must be
                // hidden.
                bool own = od.*button == od.*to.button || (to.button == &ObjectDetection::itempick_btn &&
                                                           button == &ObjectDetection::itempick_btn2);
                EXPECT_EQ(shown(od.*button), own) << (od.*button)->object().name();
            }
            EXPECT_EQ(od.target(), &b);
            if (&from == &kTargetKinds[0]) {
                EXPECT_FALSE(a.get<engine::Outline>()->enabled()) << "a box loses its outline";
            }

            (od.*to.action)();
            // One second covers the slower actions: the carry to the hand and the 0.25 s of
            // mopping.
            h.step(50);  // carried into the hand, or mopped
            EXPECT_TRUE(to.done(h, b));
            // The first target must be neither cleaned away nor picked up, which would happen if
            // the action still used the old target.
            EXPECT_TRUE(a.activeSelf());
            EXPECT_NE(a.parent(), h.hold);
            if (to.carried) {
                // With something still in the hand, the hub would not offer the first target's
                // pick-up or cleaning button again.
                od.ItemThrow();
                h.step(1);
            }
            // The hub still answers: the first target offers its own button again.
            h.aim(a.position());
            h.step(1);
            EXPECT_TRUE(shown(od.*from.button));
            for (const auto& e : errors(tw)) ADD_FAILURE() << e;
        }
    }
}

TEST_F(LookRays, ACarriedThingThatVanishesOrAMopLookedAwayFromEndsCleanlyAndFreesTheHub) {
    BoxDescription& held = h.box("Dog Food", {-0.6f, 1.2f, 2.5f}, 1);
    BoxDescription& other = h.box("Puppy", {0.6f, 1.2f, 2.5f}, 2);
    h.step(10);
    h.carry(held.object());
    ASSERT_TRUE(shown(od.itemthrow_btn));
    // The box is hidden without going through the hub, which must notice on its next step and give
    // up the carry. Otherwise it would go on waiting for a throw that can't come.
    held.object().setActive(false);  // taken away by something else
    h.step(1);
    EXPECT_FALSE(shown(od.itemthrow_btn));
    h.aim(other.object().position());
    h.step(1);
    EXPECT_TRUE(shown(od.itempick_btn)) << "the look rays run again";
    EXPECT_EQ(od.target(), &other.object());

    auto& mud = cleanable(tw.world(), "Mud", "pocha", "floor", {0, 0.05f, 2});
    h.aim(mud.position());
    h.step(1);
    od.StartPocha();
    // 0.06 s of mopping and then 0.4 s looking away make 0.46 s, well past the 0.25 s needed. The
    // mud survives only if looking away ends the mop.
    h.step(3);
    h.aimAtNothing();
    h.step(20);
    EXPECT_TRUE(mud.activeSelf()) << "what is no longer looked at is not mopped";
    EXPECT_FALSE(shown(od.Pocha));
    // The mud offers its button again, so the broken-off mop has not left the hub busy.
    h.aim(mud.position());
    h.step(1);
    EXPECT_TRUE(shown(od.Pocha_btn));
    for (const auto& e : errors(tw)) ADD_FAILURE() << e;
}

// The result is held between 0 and 1. With one argument 0.1 becomes 0.4, four times as much, while
// with true 0.2 becomes 0.4, only twice as much. The inputs 0.9 and -1 come out at the two ends, 1
// and 0.
TEST(ObjectDetection, MapsValuesOntoTheUnitRange) {
    EXPECT_EQ(ObjectDetection::MapToRange(0.1f), 0.4f);
    EXPECT_EQ(ObjectDetection::MapToRange(0.9f), 1.f);
    EXPECT_EQ(ObjectDetection::MapToRange(-1.f), 0.f);
    EXPECT_EQ(ObjectDetection::MapToRange(0.2f, true), 0.4f);
    EXPECT_EQ(ObjectDetection::MapToRange(0.7f, false), 1.f);
}

}  // namespace
}  // namespace game
