// The hub's button operations: picking up, throwing, binning, opening, stand placing, handing a
// crate over, doors, prices and cleaning.
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/logo_name_handler.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/stocking/bin_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/food_crate.h"
#include "game/stocking/items_available.h"
#include "game/stocking/object_detection.h"
#include "game/stocking/scene_helpers.h"
#include "game/stocking/wooden_box.h"

namespace game {

namespace {

void setOutline(engine::Object* o, bool on) {
    if (auto* hl = o ? o->getInChildren<engine::Outline>(true) : nullptr) hl->setEnabled(on);
}

/// Held objects ride the hold point: no physics of their own, no collision box.
void setHeld(engine::Object& o, bool held) {
    // A kinematic body ignores forces and gravity, so it can follow the hold point. Letting go
    // must turn this off again before a throw force can have an effect.
    if (auto* body = o.get<engine::RigidBody>()) {
        body->isKinematic = held;
        body->refresh();
    }
    if (auto* box = o.get<engine::BoxCollider>()) box->setEnabled(!held);
}

// An object without a Naming counts as ordinary, not as trash.
bool isTrash(engine::Object& o) {
    auto* naming = o.get<Naming>();
    return naming && naming->Tag == "trash";
}

// A missing handler is logged and the caller carries on, so the pick-up or cleaning itself does
// not depend on the task list.
void minorTaskDone(engine::World& w, int index) {
    if (LogoNameHandler* h = LogoNameHandler::instance.get()) {
        h->MinorTaskDone(index);
    } else {
        w.log().error("no LogoNameHandler to count set-up task " + std::to_string(index));
    }
}

}  // namespace

// ---- picking up, throwing, binning -----------------------------------------------------------

void ObjectDetection::ItemPick() {
    // Boxes and dirt are the two kinds that can be carried. If the target vanished or was switched
    // off before the press, release() tidies up the buttons and outline instead.
    engine::Object* t = targetTagged("item");
    if (!t) t = targetTagged("dirt");
    if (!t) {
        release();
        return;
    }
    closeInfoPanel();
    if (isTrash(*t)) showObject(Bin_hud, true);
    t->setParent(boxmove.get());
    setHeld(*t, true);
    // Stopping the detection freezes itemreferenceObj, which from now on means the held object;
    // itempicked then makes lateUpdate fly it to the hold point.
    active_itemdetection = false;
    itempicked = true;
}

void ObjectDetection::ItemThrow() {
    engine::Object* held = itemreferenceObj.get();
    if (!held) {
        letGo();
        return;
    }
    BoxDescription* box = held->get<BoxDescription>();
    // An opened furniture box is in the middle of stand placing, so the offered spaces and the
    // model in hand are withdrawn before the box is thrown.
    if (box && box->BoxType == "Furniture" && open) {
        EndThrow();
        box->PlayAnim("lol");
    }
    if (showing(Bin_hud)) showObject(Bin_hud, false);
    bindetection = false;
    hideBinButtons();
    // Worked out while the held object's box collider is still off, so that the ray looking for
    // walls does not stop at that collider. Calling setHeld first would switch it back on.
    engine::Vec3 at = releasePoint();
    held->setParent(nullptr);
    held->setPosition(at);
    setHeld(*held, false);
    // Up and forward are at right angles, so the push goes out at 45 degrees between them with a
    // strength of about 283, which is 200 times the root of 2.
    if (auto* body = held->get<engine::RigidBody>())
        body->addForce((object().up() + object().forward()) * kThrowForce);
    if (box) box->InitializeBox();
    if (box && box->BoxType == "Cloth") {
        Food = false;
        if (GameManager* gm = GameManager::instance.get()) gm->playClickSound(2);
    }
    // The outline was switched off when the object reached the hand. Boxes get it back when they
    // are looked at, but dirt shows one all the time and needs it now.
    if (!held->compareTag("item")) setOutline(held, true);
    active_itemdetection = true;
    showObject(Open_btn, false);
    itemreferenceObj.reset();
}

// Takes the hold point unless a wall is in the way. With the hold point 1.5 away and a wall at
// 1.6, the result lies 1.6 - 0.35 = 1.25 from the eye; with a wall at 0.2 the difference is
// negative and the eye itself is used.
engine::Vec3 ObjectDetection::releasePoint() const {
    engine::Vec3 eye = object().position();
    engine::Object* hold = boxmove.get();
    engine::Vec3 to = hold ? hold->position() - eye : object().forward();
    float reach = to.length();
    // With the hold point practically at the eye there is no direction to follow, and dividing by
    // the length would blow up.
    if (reach < 1e-4f) return eye;
    engine::Vec3 dir = to / reach;
    auto hit = world().service<engine::PhysicsWorld>().raycast(eye, dir, reach + kReleaseClearance,
                                                               kDefaultRaycastLayers);
    if (!hit) return eye + to;
    return eye + dir * std::max(0.f, std::min(reach, hit->distance - kReleaseClearance));
}

void ObjectDetection::Binnning() {
    engine::Object* held = itemreferenceObj.get();
    if (!held) return;
    // Binned trash counts as set-up task 3, and the hint that ItemPick() showed for it goes away.
    if (isTrash(*held)) {
        minorTaskDone(world(), 3);
        showObject(Bin_hud, false);
    }
    BinManager* bin = BinManager::Instance.get();
    engine::Object* drop = bin ? bin->BinLocation() : nullptr;
    BoxDescription* box = held->get<BoxDescription>();
    if (!drop || !box) {
        world().log().error("cannot bin '" + held->name() +
                            "': " + (drop ? "it has no BoxDescription" : "no bin"));
    } else {
        box->StartLerp(*drop);
    }
    bindetection = false;
    hideBinButtons();
    active_itemdetection = true;
    showObject(Open_btn, false);
    showObject(itemthrow_btn, false);
    closeInfoPanel();
    Food = false;
}

// ---- opening and placing stands --------------------------------------------------------------

void ObjectDetection::Open() {
    BoxDescription* box = heldBox();
    if (!box) return;
    // Furniture sets the open flag, which tells ItemThrow() to call off the placing, while
    // "Cloths" loses its throw button instead. Other types do nothing here.
    if (box->BoxType == "Furniture") {
        open = true;
        box->Open();
        bindetection = false;
        hideBinButtons();
        startRoutine("Opening", OpeningRoutine());
    } else if (box->BoxType == "Cloths") {
        box->Open();
        box->Bavailable(false);
        showObject(itemthrow_btn, false);
        startRoutine("Opening", OpeningRoutine());
    }
}

engine::Routine ObjectDetection::OpeningRoutine() {
    co_await engine::NextFrame{};
    // A frame has passed since the press, so the box is looked up again rather than carried over;
    // if it is gone the routine just ends.
    BoxDescription* box = heldBox();
    if (!box) co_return;
    box->DisableMesh();
    auto* label = box->object().get<WoodenBox>();
    if (!label) {
        world().log().error("opened box '" + box->object().name() + "' has no WoodenBox");
        co_return;
    }
    PlaceNewStandTechnology(label->itemName);
}

void ObjectDetection::Close() {
    if (BoxDescription* box = heldBox()) box->Close();
    showObject(Open_btn, true);
}

void ObjectDetection::PlaceNewStandTechnology(const std::string& Name) {
    bindetection = false;
    hideBinButtons();
    // Remembered because EndThrow() takes no name and finds the kit to put away through this
    // field.
    urGoodName = Name;
    AvailableItem* kit = thing(Name);
    if (!kit) return;
    showObject(kit->inHand, true);
    // Until the tutorial key is saved only the first space is offered: of five spaces, just the
    // one at index 0 gets OnAttention().
    bool finishedTutorial = world().service<engine::Store>().has(keys::tuts);
    for (size_t i = 0; i < kit->Spaces.size(); ++i)
        if (finishedTutorial || i == 0)
            if (Available* space = kit->Spaces[i].get()) space->OnAttention();
    // Reached only for a known kit, so an unknown name leaves the stand detector off.
    RackDetect = true;
}

void ObjectDetection::PlaceRack() {
    if (Available* space = currentAvailable.get()) {
        space->Purchased();
    } else {
        world().log().error("PlaceRack pressed with no stand space in view");
    }
    EndNewStandTechnology();
}

// The box is found through the target, so the target may be cleared only after Bavailable(false)
// has been called on it.
void ObjectDetection::EndNewStandTechnology() {
    showObject(itemthrow_btn, false);
    open = false;
    EndThrow();
    if (BoxDescription* box = heldBox()) box->Bavailable(false);
    itemreferenceObj.reset();
}

// Winds up stand placing for a throw, a finished purchase and a lost object alike. It calls off
// all of the kit's spaces, including any that were not offered, and turns target detection back
// on, but leaves itemreferenceObj to the caller.
void ObjectDetection::EndThrow() {
    RackDetect = false;
    if (AvailableItem* kit = thing(urGoodName)) {
        showObject(kit->inHand, false);
        for (auto& s : kit->Spaces)
            if (Available* space = s.get()) space->JustAvoidLeave();
    }
    showObject(PlaceRack_btn, false);
    bindetection = false;
    hideBinButtons();
    active_itemdetection = true;
    showObject(Open_btn, false);
}

// ---- handing a crate over, doors, prices -----------------------------------------------------

void ObjectDetection::PlaceDog() {
    engine::Object* zone = FoodHitCheck.get();
    auto* rack = zone ? zone->get<ItemsAvailable>() : nullptr;
    BoxDescription* box = heldBox();
    auto* crate = box ? box->object().get<FoodCrate>() : nullptr;
    auto* label = box ? box->object().get<WoodenBox>() : nullptr;
    if (!rack || !crate || !label) {
        world().log().error("nothing to hand over: no rack in view or no crate in hand");
        return;
    }
    // A rack takes one product at a time. One without a product adopts the crate's name and from
    // then on accepts only that; a crate with another name gets the message below.
    if (label->itemName == rack->ItemName || rack->ItemName == kNoProduct) {
        rack->ItemName = label->itemName;
        crate->IA = *rack;
        crate->DoJumping();
        if (LevelManager* lm = LevelManager::Instance.get()) lm->PriceUpdate();
        return;
    }
    // Restart the message that one rack cannot hold different products.
    if (LevelManager* lm = LevelManager::Instance.get(); lm && lm->cantBeDiff) {
        lm->cantBeDiff->setActive(false);
        lm->cantBeDiff->setActive(true);
    }
}

void ObjectDetection::OpenDoor() {
    // doorDetector clears this handle when the player looks away from a cage, so a late press
    // finds no rack and does nothing.
    engine::Object* zone = DoorHitCheck.get();
    if (auto* rack = zone ? zone->get<ItemsAvailable>() : nullptr) rack->DoorCheck();
}

void ObjectDetection::SetPrice() {
    if (PriceSetter* label = PP.get()) label->SetPrice();
}

void ObjectDetection::RotationFunction(float value) {
    if (engine::Object* s = standmove.get()) s->rotate({0, value, 0});
}

// ---- cleaning --------------------------------------------------------------------------------

void ObjectDetection::StartPocha() {
    if (!targetTagged("pocha")) {
        release();
        return;
    }
    showObject(Pocha, true);
    isPocha = true;
}

void ObjectDetection::StopPocha() {
    showObject(Pocha, false);
    resetMop();
}

// Progress is thrown away, so mopping that was broken off starts from nothing the next time.
void ObjectDetection::resetMop() {
    isPocha = false;
    fillTimer = 0;
    if (engine::Image* fill = pocha_fillimage.get()) fill->setFillAmount(0);
}

void ObjectDetection::advanceMop(float dt) {
    if (!targetTagged("pocha")) {  // looked away or the patch went: the mopping stops
        StopPocha();
        return;
    }
    fillTimer += dt;
    // The bar is full at half of fillDuration. With the default 0.5 s, after 0.1 s t is 0.2 and
    // the bar shows 0.4; at 0.25 s t reaches 0.5, the bar is full and the patch is cleaned.
    float t = engine::clamp01(fillTimer / fillDuration);
    if (engine::Image* fill = pocha_fillimage.get()) fill->setFillAmount(2 * std::min(t, 0.5f));
    if (t < 0.5f) return;
    showObject(pocha_Particles, true);
    playClickSound(world(), 8);
    startRoutine(HidePochaParticles());
    // Must come before the target is lost, since it cleans whatever itemreferenceObj points at.
    // resetMop() then clears isPocha, so update() no longer calls this method.
    cleanCompletion();
    showObject(Pocha, false);
    resetMop();
}

engine::Routine ObjectDetection::HidePochaParticles() {
    co_await engine::Wait{1};
    showObject(pocha_Particles, false);
}

void ObjectDetection::cleanCompletion() {
    engine::Object* t = itemreferenceObj.get();
    if (!t) {
        world().log().error("a cleaning finished with nothing targeted");
        return;
    }
    // The Naming tag, not the object's own tag, picks the set-up task: "floor" counts as 4 and
    // "paper" as 2. Other names are cleaned without counting.
    if (auto* naming = t->get<Naming>()) {
        if (naming->Tag == "floor") {
            minorTaskDone(world(), 4);
        } else if (naming->Tag == "paper") {
            minorTaskDone(world(), 2);
        }
    } else {
        world().log().error("cleanable '" + t->name() + "' has no Naming");
    }
    t->setActive(false);
    // Mopped patches get no puff here because advanceMop() already shows particles of its own.
    if (!t->compareTag("pocha") && dirt_particles)
        world().instantiate(dirt_particles, t->position(), engine::Quat::identity());
    itemreferenceObj.reset();
}

// Despite the fill image, a pile is cleaned in one press; the timer and the image are only set
// back to zero.
void ObjectDetection::StartFilling() {
    if (!targetTagged("pile")) {
        release();
        return;
    }
    playClickSound(world(), 8);
    cleanCompletion();
    fillTimer = 0;
    if (engine::Image* fill = fillImage.get()) fill->setFillAmount(0);
}

void ObjectDetection::PaperButton() {
    engine::Object* t = targetTagged("paper");
    if (!t) {
        release();
        return;
    }
    // Looks for the first component that is a Turnable of some kind. The cast result is stored on
    // each pass, so after a search without a match the pointer is null and the error below is
    // logged.
    Turnable* paper = nullptr;
    for (auto& c : t->components())
        if ((paper = dynamic_cast<Turnable*>(c.get()))) break;
    if (paper) {
        paper->Turn();
    } else {
        world().log().error("paper '" + t->name() + "' cannot be turned");
    }
    itemreferenceObj.reset();
}

// Works on temp_dirt, not on what the player looks at, and counts no set-up task. The puff is
// placed where the dirt lies before the dirt is switched off.
void ObjectDetection::DirtCleaning() {
    playNamedSound(world(), "dust");
    engine::Object* dirt = temp_dirt.get();
    if (!dirt) {
        world().log().error("DirtCleaning with no temp_dirt set");
        return;
    }
    if (dirt_prefabParticles)
        world().instantiate(dirt_prefabParticles, dirt->position(), engine::Quat::identity());
    dirt->setActive(false);
}

}  // namespace game
