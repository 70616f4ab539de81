/*
 * Keeps the saved record of a box and moves it into the bin, onto a vehicle or back into the shop.
 * StartLerp and MoveToCar set up a target and the flags, the former through a routine; update then
 * advances the flights each frame and looks for a box that has fallen. The units live in the
 * shared list clothes, whose size goes into the record as the number of filled places. Record keys
 * start with instanceNo, so the number has to be set before the first save.
 */
#include "game/stocking/box_description.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/stocking/bin_manager.h"

namespace game {

std::string BoxDescription::key(std::string_view suffix) const { return keys::join(instanceNo, suffix); }

void BoxDescription::start() {
    anim = get<engine::Animator>();
    // Shapes that are off at this moment stay out of mes, so PlayAnim does not switch them on
    // later.
    mes.clear();
    for (engine::Shape* s : object().getAllInChildren<engine::Shape>())
        if (s->enabled()) mes.emplace_back(*s);
}

void BoxDescription::InitializeBox() { startRoutine(SaveLater()); }

// Position and rotation are read after the wait, so the record holds where the box is by then.
engine::Routine BoxDescription::SaveLater() {
    co_await engine::Wait{kSaveDelay};
    Save();
}

void BoxDescription::Save() {
    auto& store = world().service<engine::Store>();
    engine::Vec3 p = object().position();
    engine::Vec3 r = object().eulerAngles();
    store.setFloat(key(keys::BPosX), p.x);
    store.setFloat(key(keys::BPosY), p.y);
    store.setFloat(key(keys::BPosZ), p.z);
    store.setFloat(key(keys::BRotationX), r.x);
    store.setFloat(key(keys::BRotationY), r.y);
    store.setFloat(key(keys::BRotationZ), r.z);
    store.setString(key(keys::BBoxType), BoxType);
    store.setInt(key(keys::BPlacesFilled), static_cast<int>(clothes->size()));
    store.setInt(key(keys::BItemType), itemtype);
}

void BoxDescription::Bavailable(bool active) {
    world().service<engine::Store>().setInt(key(keys::Bavailable), active ? 1 : 0);
}

void BoxDescription::Open() {
    Opened = true;
    if (auto* a = anim.get()) a->play("Play");
}

void BoxDescription::Close() {
    Opened = false;
    if (auto* a = anim.get()) a->play("Close");
}

void BoxDescription::DisableMesh() {
    for (auto& m : mes)
        if (auto* s = m.get()) s->setEnabled(false);
}

void BoxDescription::PlayAnim(const std::string& animation) {
    for (auto& m : mes)
        if (auto* s = m.get()) s->setEnabled(true);
    if (auto* a = anim.get()) a->play(animation);
    Bavailable(true);
}

// The box is marked unavailable before it moves, and the flight waits a frame until BeginFlight
// has taken it off its parent.
void BoxDescription::StartLerp(engine::Object& target) {
    Bavailable(false);
    lerp_Pos = target;
    startRoutine(BeginFlight());
}

engine::Routine BoxDescription::BeginFlight() {
    co_await engine::NextFrame{};
    object().setParent(nullptr);
    lerping = true;
}

// With 8 units and places 5, units 5, 6 and 7 are hidden and dropped from the list, not destroyed;
// a negative number empties it.
void BoxDescription::Placements(int places) {
    UnitList& units = *clothes;
    if (places < 0) places = 0;
    for (size_t i = static_cast<size_t>(places); i < units.size(); ++i)
        if (ItemIDs* u = units[i].get()) u->object().setActive(false);
    // Without this test a larger number would pad the list with empty handles.
    if (units.size() > static_cast<size_t>(places)) units.resize(static_cast<size_t>(places));
}

// Null can also mean that the last unit was destroyed earlier; its place is taken off the list and
// the saved count either way.
ItemIDs* BoxDescription::Moving() {
    UnitList& units = *clothes;
    if (units.empty()) return nullptr;
    ItemIDs* last = units.back().get();
    units.pop_back();
    world().service<engine::Store>().setInt(key(keys::BPlacesFilled), static_cast<int>(units.size()));
    return last;
}

void BoxDescription::MoveToCar(engine::Object& target, engine::Vec3 hop) {
    destination = target;
    hoping = hop;
    movehop = true;
    movecar = false;
}

void BoxDescription::update() {
    float dt = world().time().deltaTime;
    if (lerping) flyToBin(dt);
    if (movehop || movecar) moveToCar(dt);
    if (!object().parent() && object().position().y < kLostBelow) putBack();
}

void BoxDescription::putBack() {
    LevelManager* lm = LevelManager::Instance.get();
    engine::Object* spot =
        lm && !lm->DeliverySpawnPosition.empty() ? lm->DeliverySpawnPosition[0].get() : nullptr;
    if (!spot) {
        // update comes here on every frame while the box stays below the floor, so the flag keeps
        // the log to one line.
        if (!lostReported)
            world().log().error("box " + std::to_string(instanceNo) +
                                " fell out of the shop and no delivery spot takes it back");
        lostReported = true;
        return;
    }
    object().setPosition(spot->position() + engine::Vec3{0, kPutBackDrop, 0});
    // The speed gathered in the fall would otherwise carry on from the new spot.
    if (auto* body = get<engine::RigidBody>()) {
        body->setVelocity(engine::Vec3::zero());
        body->setAngularVelocity(engine::Vec3::zero());
    }
    world().log().warning("box " + std::to_string(instanceNo) +
                          " fell out of the shop; it is put back at a delivery spot");
    Save();
}

void BoxDescription::flyToBin(float dt) {
    engine::Object* target = lerp_Pos.get();
    if (!target) {
        lerping = false;
        return;
    }
    // At a 0.02 s frame t is 0.08, so a box 2 units from a resting bin arrives after about 36
    // frames.
    float t = engine::clamp01(dt * 4);
    engine::Object& o = object();
    o.setPosition(engine::lerp(o.position(), target->position(), t));
    o.setLocalScale(engine::lerp(o.localScale(), engine::Vec3::one() * kBinScale, t));
    if (engine::distance(o.position(), target->position()) < kArrival) {
        // Clearing the flag keeps the arrival steps from running again before the box is
        // destroyed.
        lerping = false;
        playClickSound(world(), 7);
        if (BinManager* bin = BinManager::Instance.get()) bin->Animating("Close");
        startRoutine(DestroyNextFrame());
    }
}

engine::Routine BoxDescription::DestroyNextFrame() {
    co_await engine::NextFrame{};
    world().destroy(object());
}

void BoxDescription::moveToCar(float dt) {
    engine::Object& o = object();
    if (movehop) {
        o.setPosition(engine::lerp(o.position(), hoping, dt * 10));
        if (engine::distance(o.position(), hoping) < 0.3f) {
            movehop = false;
            movecar = true;
        }
        return;
    }
    engine::Object* target = destination.get();
    if (!target) {
        movecar = false;
        return;
    }
    o.setPosition(engine::lerp(o.position(), target->position(), dt * 6));
    o.setRotation(engine::slerp(o.rotation(), target->rotation(), dt * 6));
    if (engine::distance(o.position(), target->position()) < 0.1f) {
        movecar = false;
        // Snapping closes the last gap of under 0.1 before the box becomes a child and follows the
        // target.
        o.setPosition(target->position());
        o.setRotation(target->rotation());
        o.setParent(target);
    }
}

}  // namespace game
