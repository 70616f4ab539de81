// The hub's start-up and its per-frame detectors.
#include "game/stocking/object_detection.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/shape.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/food_crate.h"
#include "game/stocking/items_available.h"
#include "game/stocking/scene_helpers.h"
#include "game/stocking/wooden_box.h"

namespace game {

namespace {

// A null object gives null, so callers can pass whatever an empty handle returns without testing
// it first.
engine::Outline* outlineIn(engine::Object* o) {
    return o ? o->getInChildren<engine::Outline>(true) : nullptr;
}

void setOutline(engine::Object* o, bool on) {
    if (engine::Outline* hl = outlineIn(o)) hl->setEnabled(on);
}

void setOutlineColor(engine::Object* o, engine::Color c) {
    if (engine::Outline* hl = outlineIn(o)) hl->outlineColor = c;
}

constexpr engine::Color kTargetYellow{1, 235.f / 255.f, 4.f / 255.f, 1};

// These four kinds keep their outline on when the player looks away and only change its colour;
// release() uses this to tell them from boxes, whose outline is switched off.
bool isCleanable(const engine::Object& o) {
    return o.compareTag("paper") || o.compareTag("pocha") || o.compareTag("pile") || o.compareTag("dirt");
}

/// The outline of a rack's door, if it has one.
engine::Object* doorOf(engine::Object* rackObject) {
    // Each step may be missing: no object, no rack on it, or a rack without a door animator. All
    // three end in null, which setOutline accepts.
    auto* rack = rackObject ? rackObject->get<ItemsAvailable>() : nullptr;
    engine::Animator* door = rack ? rack->doorAnim.get() : nullptr;
    return door ? &door->object() : nullptr;
}

/// The rack zone tags and the crate categories that fit them, in the order they are tried.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kFits{{{"Dog", "CageRack"},
                                                                              {"Bird", "BirdRack"},
                                                                              {"Fish", "FishRack"},
                                                                              {"Reptile", "ReptileRack"},
                                                                              {"Food", "Food"}}};

}  // namespace

// Clearing the listeners first leaves one handler on each of the two buttons, so a press runs its
// action once.
void ObjectDetection::start() {
    if (engine::Button* b = PlaceFood_btn.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener(engine::handleOf(*this), &ObjectDetection::PlaceDog);
    }
    if (engine::Button* b = PlaceRack_btn.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener(engine::handleOf(*this), &ObjectDetection::PlaceRack);
    }
    startRoutine(TintStandMaterial());
}

engine::Routine ObjectDetection::TintStandMaterial() {
    co_await engine::Wait{0.1f};
    if (standMaterial) standMaterial->setColor("_Color", red);
}

// The ray starts at this component's own object and follows its forward direction, so the hub has
// to sit on whatever turns with the view. A miss gives null.
engine::Object* ObjectDetection::cast(float distance, uint32_t mask) const {
    engine::Object& eye = object();
    auto hit = world().service<engine::PhysicsWorld>().raycast(eye.position(), eye.forward(), distance, mask);
    return hit ? hit->object : nullptr;
}

// Order matters here: doorDetector reads whether PlaceFood_btn is showing before crateDetector
// changes it, so it works with the previous frame's answer. The stand, crate and mop steps run
// only while their flag is set.
void ObjectDetection::update() {
    float dt = world().time().deltaTime;
    shopNameDetector();
    if (RackDetect) standSpaceDetector();
    doorDetector();
    binDetector();
    if (Food) crateDetector();
    if (isPocha) advanceMop(dt);
}

// Two flags split a pick-up into stages. With active_itemdetection set the player is still
// choosing a target; with itempicked set the object is flying to the hold point; with neither set
// it rests in hand. During the flight moveHeld ends the carry itself if the object's handle has
// gone empty.
void ObjectDetection::lateUpdate() {
    // What was carried is gone (destroyed or switched off by something else): the carry ends.
    if (!active_itemdetection && !itempicked && !(target() && target()->activeInHierarchy())) letGo();
    if (active_itemdetection) {
        priceLabelDetector();
        pickUpDetector();
    }
    if (itempicked) moveHeld(world().time().deltaTime);
}

// Has its own reach of 15 and its own layer mask instead of maxDistance, and touches the button
// only when the answer changes.
void ObjectDetection::shopNameDetector() {
    engine::Object* hit = cast(kShopNameReach, ShopName_Layer);
    bool on = hit && hit->compareTag("shopname");
    if (on != showing(ShopName_btn)) showObject(ShopName_btn, on);
}

// PlaceRack_btn and itemthrow_btn trade places: looking at a stand space swaps one in, looking
// away swaps the other back. Since the swap back depends on PlaceRack_btn showing, the throw
// button is left alone when no space was in view before.
void ObjectDetection::standSpaceDetector() {
    engine::Object* hit = cast(maxDistance, kDefaultRaycastLayers);
    if (hit && hit->compareTag("Rack")) {
        // Refreshed on every frame with a hit, not only when the button appears, so sliding from
        // one space straight to the next makes PlaceRack() buy the one now in view.
        currentAvailable = hit->get<Available>();
        if (!currentAvailable) world().log().error("stand space '" + hit->name() + "' has no Available");
        if (!showing(PlaceRack_btn)) {
            showObject(itemthrow_btn, false);
            showObject(PlaceRack_btn, true);
        }
    } else if (showing(PlaceRack_btn)) {
        showObject(itemthrow_btn, true);
        showObject(PlaceRack_btn, false);
    }
}

void ObjectDetection::doorDetector() {
    // A crate that can be handed over takes priority: the door button stays hidden for as long as
    // the place button shows.
    if (showing(PlaceFood_btn)) {
        showObject(door_btn, false);
        return;
    }
    engine::Object* hit = cast(maxDistance, kDefaultRaycastLayers);
    if (hit && (hit->compareTag("Bird") || hit->compareTag("Reptile"))) {
        // Going straight from one cage to another never passes through the miss branch below, so
        // the old door's outline has to go off here, before the handle is overwritten.
        if (DoorHitCheck && DoorHitCheck.get() != hit) setOutline(doorOf(DoorHitCheck.get()), false);
        DoorHitCheck = hit;
        setOutline(doorOf(hit), true);
        if (!showing(door_btn)) showObject(door_btn, true);
        return;
    }
    if (showing(door_btn)) showObject(door_btn, false);
    if (DoorHitCheck) {
        setOutline(doorOf(DoorHitCheck.get()), false);
        DoorHitCheck.reset();
    }
}

void ObjectDetection::binDetector() {
    if (!bindetection) {
        // The outline still being on serves as the sign that a bin was left highlighted. Once it
        // is off this block is skipped, so the clean-up runs once and not on every frame without a
        // held object.
        if (temp_bin && outlineIn(temp_bin.get()) && outlineIn(temp_bin.get())->enabled()) {
            setOutline(temp_bin.get(), false);
            hideBinButtons();
        }
        return;
    }
    engine::Object* hit = cast(maxDistance, Binlayer);
    if (hit && hit->compareTag("bin")) {
        showObject(Bin_btn2, true);
        showObject(Bin_btn, true);
        setOutline(hit, true);
        temp_bin = hit;
    } else if (hit || showing(Bin_btn)) {
        if (temp_bin) setOutline(temp_bin.get(), false);
        hideBinButtons();
    }
}

// ---- holding a crate: which rack it fits ------------------------------------------------------

void ObjectDetection::dropRackPreview() {
    // Hides the preview shape on the zone and the outline found through its parents. FoodHitCheck
    // itself is left set, so callers must reset or overwrite it afterwards.
    engine::Object* old = FoodHitCheck.get();
    if (!old) return;
    if (auto* preview = old->get<engine::Shape>()) preview->setEnabled(false);
    if (auto* hl = old->getInParent<engine::Outline>()) hl->setEnabled(false);
}

// Each frame ends in one of three ways: nothing hit, something that does not fit the crate, or a
// fitting zone. Blabla remembers the last object hit, fitting or not, so its colouring can be
// switched off; FoodHitCheck remembers only a fitting zone, and PlaceDog() hands the crate to that
// one.
void ObjectDetection::crateDetector() {
    BoxDescription* box = heldBox();
    engine::Object* held = box ? &box->object() : nullptr;
    engine::Object* hit = cast(maxDistance, kDefaultRaycastLayers);
    if (!hit) {
        if (engine::Object* b = Blabla.get()) {
            world().log().info("Here");
            if (auto* c = b->getInParent<Coloring>()) c->Off();
        }
        if (showing(PlaceFood_btn)) {
            showObject(itemthrow_btn, true);
            showObject(PlaceFood_btn, false);
            dropRackPreview();
            FoodHitCheck.reset();
        }
        return;
    }
    auto* label = held ? held->get<WoodenBox>() : nullptr;
    auto* crate = held ? held->get<FoodCrate>() : nullptr;
    std::string_view category = label ? itemCategoryName(label->category) : std::string_view();
    bool fits = false;
    // The first tag that matches decides and ends the search. A "Food" crate held before a "Dog"
    // zone stops at the first pair, where "CageRack" differs from "Food", so it does not fit.
    // Without a WoodenBox the category is empty and equals none of the kinds.
    for (auto [tag, kind] : kFits) {
        if (hit->compareTag(tag)) {
            fits = category == kind;
            break;
        }
    }
    // A crate with no entries left in Pos_list, or a box that is no crate at all, has nothing to
    // hand over and is treated as not fitting.
    if (fits && (!crate || crate->Pos_list->empty())) fits = false;

    if (!fits) {
        // The old object's colouring goes off before the new one shows its refusal; otherwise two
        // would stay coloured at once.
        if (Blabla && Blabla.get() != hit)
            if (auto* c = Blabla->getInParent<Coloring>()) c->Off();
        Blabla = hit;
        if (auto* c = hit->getInParent<Coloring>()) c->No();
        if (showing(PlaceFood_btn)) {
            showObject(itemthrow_btn, true);
            showObject(PlaceFood_btn, false);
        }
        // Coming from a fitting zone, its preview must be hidden before the handle is cleared,
        // because dropRackPreview() finds the zone through that handle.
        if (FoodHitCheck) {
            dropRackPreview();
            FoodHitCheck.reset();
        }
        return;
    }
    // Moving straight between two fitting zones skips both branches above, so the first zone's
    // preview is dropped here while the handle still points at it.
    if (FoodHitCheck && FoodHitCheck.get() != hit) dropRackPreview();
    if (Blabla && Blabla.get() != hit)
        if (auto* c = Blabla->getInParent<Coloring>()) c->Off();
    // Set before it is known whether the rack can take anything. A full or closed rack is
    // therefore remembered too, and it is the hidden place button that keeps the player from using
    // it.
    FoodHitCheck = hit;
    Blabla = hit;
    if (auto* c = hit->getInParent<Coloring>()) c->Yes();
    auto* rack = hit->get<ItemsAvailable>();
    if (!rack) {
        world().log().error("rack zone '" + hit->name() + "' has no ItemsAvailable");
        return;
    }
    blockedOrPlaceable(*hit, *rack);
}

void ObjectDetection::blockedOrPlaceable(engine::Object& hit, ItemsAvailable& rack) {
    auto* preview = hit.get<engine::Shape>();
    auto* outline = hit.getInParent<engine::Outline>();
    // A rack whose door is closed refuses a crate just as a full one does, but only a full one
    // brings up the notice below.
    bool blocked = rack.full || !rack.open;
    // Which zones keep their outline: cages show it either way, aquariums and bird cages drop it when
    // blocked, the others leave it as it is.
    auto setRackOutline = [&](bool placeable) {
        if (!outline) return;
        if (hit.compareTag("Dog")) outline->setEnabled(true);
        if (hit.compareTag("Bird")) outline->setEnabled(placeable);
        if (hit.compareTag("Fish") && !placeable) outline->setEnabled(false);
    };
    if (blocked) {
        if (rack.full) {
            LevelManager* lm = LevelManager::Instance.get();
            // This runs on every frame the player looks at the full rack, so the notice is
            // switched on only when it is off.
            if (lm && lm->full && !lm->full->activeSelf()) lm->full->setActive(true);
        }
        showObject(itemthrow_btn, true);
        showObject(PlaceFood_btn, false);
        if (preview) preview->setEnabled(false);
        setRackOutline(false);
        return;
    }
    // The place button takes over from the throw button, and only on the first frame, since later
    // frames find it already showing.
    if (!showing(PlaceFood_btn)) {
        showObject(itemthrow_btn, false);
        showObject(PlaceFood_btn, true);
    }
    if (preview) preview->setEnabled(true);
    setRackOutline(true);
}

// ---- after the frame's updates: price labels and things to pick up ----------------------------

void ObjectDetection::priceLabelDetector() {
    engine::Object* hit = cast(maxDistance, kDefaultRaycastLayers);
    auto* label = hit ? hit->get<PriceSetter>() : nullptr;
    bool on = label && label->itemName != kNoProduct;
    if (on) PP = *label;
    if (on != showing(SetPrice_btn)) showObject(SetPrice_btn, on);
}

// Runs only while nothing is carried. The three cleanables and dirt go to retarget(), which
// changes colours; boxes go to targetBox(), which also fills the information panel; other tags on
// the pick-up layers drop the current target.
void ObjectDetection::pickUpDetector() {
    engine::Object* hit = cast(maxDistance, itempicklayer);
    if (!hit) {
        missPickUp();
        return;
    }
    // The action buttons share one place on screen: moving straight from one kind of target to
    // another lets go of the old one first, so no button left over acts on the wrong object.
    if (engine::Object* old = itemreferenceObj.get(); old && old != hit && old->tag() != hit->tag())
        release();
    showTargetButtons(*hit);
    if (hit->compareTag("paper") || hit->compareTag("pocha") || hit->compareTag("pile") ||
        hit->compareTag("dirt")) {
        retarget(*hit);
    } else if (hit->compareTag("item")) {
        targetBox(*hit);
    } else {
        release();
    }
}

// Sets all five buttons each time, so a tag that none of them serves hides the lot. Dirt shares
// the carry buttons with boxes.
void ObjectDetection::showTargetButtons(const engine::Object& hit) {
    bool carry = hit.compareTag("item") || hit.compareTag("dirt");
    showObject(itempick_btn, carry);
    showObject(itempick_btn2, carry);
    showObject(Paper_btn, hit.compareTag("paper"));
    showObject(Pocha_btn, hit.compareTag("pocha"));
    showObject(Fill_btn, hit.compareTag("pile"));
}

// The outline colour shows the state: green for the current target, yellow for one that can be
// cleaned but is not looked at.
void ObjectDetection::retarget(engine::Object& hit) {
    if (itemreferenceObj && itemreferenceObj.get() != &hit)
        setOutlineColor(itemreferenceObj.get(), kTargetYellow);
    itemreferenceObj = hit;
    setOutlineColor(&hit, engine::Color::green());
}

// Called on every frame a box is in view, so the panel's picture, count and name are written again
// each time and follow changes in the box.
void ObjectDetection::targetBox(engine::Object& hit) {
    engine::Animator* panel = anim.get();
    if (panel) panel->play("Open");
    if (itemreferenceObj && itemreferenceObj.get() != &hit) {
        if (panel) panel->play("Open", 0.f);
        setOutline(itemreferenceObj.get(), false);
    }
    itemreferenceObj = hit;
    setOutline(&hit, true);

    auto* label = hit.get<WoodenBox>();
    if (!label) {
        world().log().error("box '" + hit.name() + "' is tagged \"item\" but has no WoodenBox");
        return;
    }
    GameManager* gm = GameManager::instance.get();
    // A missing GameManager gives a null record and ends in the same error as an unknown name; the
    // count and name below are filled in either way.
    const GameManager::ItemData* record = gm ? gm->findByDeliveryName(label->itemName) : nullptr;
    if (!record) {
        world().log().error("box '" + hit.name() + "': no catalog record named '" + label->itemName + "'");
    } else if (engine::Image* image = BoxImage.get()) {
        image->picture = record->itemImage;
        // The native size is set first and then replaced by half of it when the image has a
        // UiRect: a 200 by 100 picture is shown at 100 by 50.
        image->setNativeSize();
        if (auto* rect = image->object().get<engine::UiRect>())
            rect->size = {record->itemImage.nativeSize.x / 2, record->itemImage.nativeSize.y / 2};
    }
    auto* crate = hit.get<FoodCrate>();
    // The count is the number of entries in the crate's Pos_list; a box that is not a crate counts
    // as a single piece.
    if (engine::Text* t = dcount.get()) t->text = crate ? std::to_string(crate->Pos_list->size()) : "1";
    if (engine::Text* t = dname.get()) t->text = label->itemName;
}

// Lets go of a target that was looked at, not of a carried object, for which letGo() exists. The
// handle is cleared last because the outline steps still need the object.
void ObjectDetection::release() {
    if (engine::Object* t = itemreferenceObj.get()) {
        if (!isCleanable(*t)) {
            setOutline(t, false);
        } else {
            setOutlineColor(t, kTargetYellow);
        }
    }
    closeInfoPanel();
    showObject(Fill_btn, false);
    showObject(Pocha_btn, false);
    showObject(itempick_btn, false);
    showObject(itempick_btn2, false);
    showObject(Paper_btn, false);
    itemreferenceObj.reset();
}

// Works out from the button still showing which kind of target was lost, then undoes that kind's
// highlight. Boxes lose their outline, while dirt and the cleanables go back to yellow. With no
// button showing it does nothing, so calling it on every empty frame costs little.
void ObjectDetection::missPickUp() {
    if (showing(itempick_btn)) {
        closeInfoPanel();
        if (engine::Object* t = itemreferenceObj.get()) {
            if (!t->compareTag("dirt")) {
                setOutline(t, false);
            } else {
                setOutlineColor(t, kTargetYellow);
            }
        }
        showObject(itempick_btn, false);
        showObject(itempick_btn2, false);
        itemreferenceObj.reset();
    }
    if (showing(Fill_btn)) {
        setOutlineColor(itemreferenceObj.get(), kTargetYellow);
        showObject(Fill_btn, false);
        itemreferenceObj.reset();
    }
    for (auto* button : {&Pocha_btn, &Paper_btn}) {
        if (!showing(*button)) continue;
        closeInfoPanel();
        setOutlineColor(itemreferenceObj.get(), kTargetYellow);
        showObject(*button, false);
        itemreferenceObj.reset();
    }
}

// ---- carrying --------------------------------------------------------------------------------

void ObjectDetection::moveHeld(float dt) {
    engine::Object* held = itemreferenceObj.get();
    engine::Object* hold = boxmove.get();
    if (!held || !hold) {
        letGo();
        return;
    }
    // Each frame closes a share dt * kCarryRate of the remaining gap. At 0.02 s a frame that is a
    // fifth, so a gap of 1 becomes 0.8, then 0.64, and falls below kHoldArrival after eleven
    // frames.
    if (engine::distance(hold->position(), held->position()) > kHoldArrival) {
        held->setRotation(engine::slerp(held->rotation(), hold->rotation(), dt * kCarryRate));
        held->setPosition(engine::lerp(held->position(), hold->position(), dt * kCarryRate));
        return;
    }
    // Arrival, reached once per pick-up because itempicked is cleared below. Snapping to the hold
    // point removes the last bit of the gap, and bins are detected from here on.
    bindetection = true;
    held->setParent(hold);
    held->setLocalPosition(engine::Vec3::zero());
    setOutline(held, false);
    held->setLocalRotation(engine::Quat::identity());
    itempicked = false;
    showObject(itemthrow_btn, true);
    BoxDescription* box = held->get<BoxDescription>();
    if (!box) {
        world().log().error("held object '" + held->name() + "' has no BoxDescription");
        return;
    }
    box->Opened = true;
    // "Cloth" and "Cloths" are different types: the first is a crate to hand over to a rack and
    // starts crateDetector, the second is opened like furniture.
    if (box->BoxType == "Cloth") {
        Food = true;
    } else if (box->BoxType == "Furniture" || box->BoxType == "Cloths") {
        showObject(Open_btn, true);  // only what Open() acts on: a trash bag shows no dead button
    }
}

// ---- helpers ---------------------------------------------------------------------------------

engine::Object* ObjectDetection::targetTagged(std::string_view tag) const {
    engine::Object* t = itemreferenceObj.get();
    return t && t->compareTag(tag) && t->activeInHierarchy() ? t : nullptr;
}

void ObjectDetection::letGo() {
    // Stand placing has to be wound up first, as EndThrow() hides the model in hand and calls off
    // the offered spaces.
    if (RackDetect) EndThrow();
    open = false;
    itempicked = false;
    Food = false;
    showObject(Bin_hud, false);
    showObject(itemthrow_btn, false);
    showObject(PlaceFood_btn, false);
    showObject(PlaceRack_btn, false);
    showObject(Open_btn, false);
    hideBinButtons();
    bindetection = false;
    active_itemdetection = true;
    itemreferenceObj.reset();
}

// Reads the current target without asking whether it has been picked up, so a box merely looked at
// is returned as well.
BoxDescription* ObjectDetection::heldBox() const {
    engine::Object* held = itemreferenceObj.get();
    return held ? held->get<BoxDescription>() : nullptr;
}

// The pointer leads into the things list and stays valid only while that list is not resized.
// Names must match exactly.
ObjectDetection::AvailableItem* ObjectDetection::thing(const std::string& name) {
    for (auto& t : things)
        if (t.Name == name) return &t;
    world().log().error("no stand kit named '" + name + "' in the hub's things");
    return nullptr;
}

void ObjectDetection::hideBinButtons() {
    showObject(Bin_btn, false);
    showObject(Bin_btn2, false);
}

// Closing only from the "Open" state keeps repeated calls from starting the closing animation
// again.
void ObjectDetection::closeInfoPanel() {
    if (engine::Animator* panel = anim.get(); panel && panel->isInState("Open")) panel->play("Close");
}

// Stretches 0 to 0.25 over 0 to 1: 0.1 gives 0.4, and 0.3 is held at 1.
float ObjectDetection::MapToRange(float value) { return std::clamp(value, 0.f, 0.25f) * 4; }
// Stretches 0 to 0.5 over 0 to 1, so 0.1 gives 0.2. The flag only selects this overload; its value
// is not read.
float ObjectDetection::MapToRange(float value, bool /*hi*/) { return std::clamp(value, 0.f, 0.5f) * 2; }

}  // namespace game
