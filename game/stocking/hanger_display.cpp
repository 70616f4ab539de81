/*
 * Runs a clothes display: which hangers are filled, with what type and at what price, and the
 * shirts flying on and off. placesFilled is both the count and the index of the next free hanger,
 * so hangers fill from the front and empty from the back. ItemDescription changes the count and
 * saves it at once, while HangerManager plays the movement over the following frames. Focus and
 * EndFocus wrap the price setting, in which the slider drives SetPrice and OK stores it.
 */
#include "game/stocking/hanger_display.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/camera_manager.h"
#include "game/core/focus_controller.h"
#include "game/core/saved_keys.h"
#include "game/core/update_shop_name.h"

namespace game {

namespace {
void show(const engine::Handle<engine::Text>& t, float amount) {
    if (engine::Text* text = t.get()) text->text = engine::format::money(amount);
}
HangerManager* hangerAt(const std::vector<engine::Handle<engine::Object>>& hangers, int i) {
    if (i < 0 || i >= static_cast<int>(hangers.size())) return nullptr;
    engine::Object* h = hangers[static_cast<size_t>(i)].get();
    engine::Object* first = h ? h->child(0) : nullptr;
    return first ? first->get<HangerManager>() : nullptr;
}
}  // namespace

std::string ItemDescription::key(std::string_view suffix) const { return keys::join(instanceNo, suffix); }

// The store is written here, not read: the fields must be filled before start, or whatever they
// hold replaces the saved record.
void ItemDescription::start() {
    LoadInit();
    Save();
}

void ItemDescription::LoadInit() {
    // The second bound matters when placesFilled is larger than the number of hangers. With
    // placesFilled 3 and ClothesType 2, hangers 0 to 2 show their model 2.
    for (int i = 0; i < placesFilled && i < static_cast<int>(Hangers.size()); ++i) {
        engine::Object* h = Hangers[static_cast<size_t>(i)].get();
        engine::Object* first = h ? h->child(0) : nullptr;
        if (engine::Object* model = first ? first->child(ClothesType) : nullptr) model->setActive(true);
    }
}

void ItemDescription::Save() {
    auto& store = world().service<engine::Store>();
    engine::Vec3 p = object().position();
    engine::Vec3 r = object().eulerAngles();
    store.setFloat(key(keys::PosX), p.x);
    store.setFloat(key(keys::PosY), p.y);
    store.setFloat(key(keys::PosZ), p.z);
    store.setFloat(key(keys::RotationX), r.x);
    store.setFloat(key(keys::RotationY), r.y);
    store.setFloat(key(keys::RotationZ), r.z);
    store.setInt(key(keys::ShelfType), instanceNo);
    store.setInt(key(keys::PlacesFilled), placesFilled);
    store.setInt(key(keys::ItemType), ItemType);
    store.setInt(key(keys::ClothesType), ClothesType);
    store.setFloat(key(keys::SetPrice), SetPrice);
    store.setFloat(key(keys::UnitPrice), UnitPrice);
}

void ItemDescription::ClothesTypeChange(int change) {
    // -1 means that no type is set. The first type stays until Places resets it on an empty
    // display, so types do not mix.
    if (ClothesType != -1) return;
    ClothesType = change;
    Save();
}

bool ItemDescription::CheckPlaces() const { return placesFilled < static_cast<int>(Hangers.size()); }

bool ItemDescription::ClothesAvailableCheck(int NumberOfClothes) const {
    return placesFilled >= NumberOfClothes;
}

void ItemDescription::Lerp(engine::Object& item, engine::Object& hop) {
    if (!CheckPlaces()) return;
    advanceMainChainAt(kMainChainStep);
    HangerManager* hanger = hangerAt(Hangers, placesFilled);
    if (!hanger) {
        world().log().error("hanger " + std::to_string(placesFilled) + " of display '" + object().name() +
                            "' has no HangerManager on its first child");
        return;
    }
    // ClothesType has to be set by now, since the hanger uses it as its model index.
    hanger->Lerp(item, ClothesType, hop);
    // The count rises before the shirt lands, so a second shirt sent during the flight gets the
    // next hanger.
    placesFilled += 1;
    Save();
}

float ItemDescription::ClothesPurchasing(int NumberOfClothes, engine::Object& hand) {
    int old = placesFilled;
    // From 5 filled with 2 bought, the count becomes 3 and hangers 3 and 4 give up their shirts.
    // At a SetPrice of 4.5 the result is 9.
    placesFilled = std::max(old - NumberOfClothes, 0);
    for (int i = placesFilled; i < old; ++i)
        if (HangerManager* hanger = hangerAt(Hangers, i)) hanger->RemoveClothesPurchased(hand, ClothesType);
    // Places may reset ClothesType to -1, so it runs after the hangers have received the type.
    Places();
    Save();
    return SetPrice * static_cast<float>(NumberOfClothes);
}

// Acts only on an empty display: it hides the models of the old type and frees the display for
// another one.
void ItemDescription::Places() {
    if (placesFilled != 0 || ClothesType == -1) return;
    for (auto& h : Hangers) {
        engine::Object* hanger = h.get();
        engine::Object* first = hanger ? hanger->child(0) : nullptr;
        if (engine::Object* model = first ? first->child(ClothesType) : nullptr) model->setActive(false);
    }
    ClothesType = -1;
    world().service<engine::Store>().setInt(key(keys::ClothesType), -1);
}

engine::Object* ItemDescription::unitModel(int place) const {
    engine::Object* holder = object().child(place);
    engine::Object* first = holder ? holder->child(0) : nullptr;
    return first ? first->child(ItemType) : nullptr;
}

void ItemDescription::Add() {
    if (placesFilled >= maxcapacity) {
        world().log().info("Nopt enough Space");
        return;
    }
    // The count goes up first, so going from 2 to 3 units shows the model under child 3.
    placesFilled += 1;
    world().service<engine::Store>().setInt(key(keys::PlacesFilled), placesFilled);
    if (engine::Object* model = unitModel(placesFilled)) {
        model->setActive(true);
        if (auto* a = model->get<engine::Animator>()) a->play("Move");
    }
}

void ItemDescription::Remove() {
    if (placesFilled <= 0) return;
    if (engine::Object* model = unitModel(placesFilled)) {
        model->setActive(false);
        if (auto* a = model->get<engine::Animator>()) a->play("Move");
    }
}

void ItemDescription::setCameraPriority(int priority) {
    if (engine::VirtualCamera* cam = VirtualCamera.get()) cam->setPriority(priority);
}

// Priority 10 is set here and 0 in EndFocus, so each Focus needs an EndFocus to bring the follow
// flag back.
void ItemDescription::Focus() {
    if (CameraManager* cm = CameraManager::Instance.get()) cm->active_follow = false;
    setCameraPriority(10);
    if (FocusController* fc = FocusController::Instance.get()) fc->StartingFocus();
    StartCamera.invoke();
}

void ItemDescription::EndFocus() {
    setCameraPriority(0);
    startRoutine(HandBack());
}

// The follow flag and the focus controller are released 2 seconds after the priority drops, and
// the managers are looked up only then because the wait may outlive them.
engine::Routine ItemDescription::HandBack() {
    co_await engine::Wait{2};
    if (CameraManager* cm = CameraManager::Instance.get()) cm->active_follow = true;
    if (FocusController* fc = FocusController::Instance.get()) fc->EndingFocus();
    EndCamera.invoke();
}

void ItemDescription::AddValue() {
    engine::Slider* s = slider.get();
    if (!s) return;
    s->setValue(s->value() + 0.1f);
    show(profit_txt, engine::format::roundToCents(SetPrice - UnitPrice));
    show(Priceboard_txt, SetPrice);
    show(price_txt, engine::format::roundToCents(s->value()));
}

void ItemDescription::MinusValue() {
    engine::Slider* s = slider.get();
    if (!s) return;
    s->setValue(s->value() - 0.1f);
    show(profit_txt, engine::format::roundToCents(SetPrice - UnitPrice));
    show(price_txt, engine::format::roundToCents(s->value()));
    SetPrice = engine::format::roundToCents(s->value());
}

// A slider at 4.567 with UnitPrice 3 shows a profit of 1.57 and a price of 4.57, and SetPrice ends
// as 4.57. Nothing is stored here; OK or the next Save does that.
void ItemDescription::OnValueChange() {
    engine::Slider* s = slider.get();
    if (!s) return;
    SetPrice = s->value();
    show(profit_txt, engine::format::roundToCents(s->value() - UnitPrice));
    show(price_txt, engine::format::roundToCents(SetPrice));
    SetPrice = engine::format::roundToCents(s->value());
}

void ItemDescription::OK() {
    if (engine::Slider* s = slider.get()) SetPrice = engine::format::roundToCents(s->value());
    show(Priceboard_txt, SetPrice);
    world().service<engine::Store>().setFloat(key(keys::SetPrice), SetPrice);
    EndFocus();
}

// ---- hangers -------------------------------------------------------------------------------

void HangerManager::Lerp(engine::Object& shirt, int shirtIndex, engine::Object& hop) {
    hoy = hop.position();
    shirt.setParent(&object());
    shirt_to_move = shirt;
    Index = shirtIndex;
    hopping = true;
    active = false;
}

void HangerManager::RemoveClothesPurchased(engine::Object& hand, int ClothesType) {
    movingHand = hand;
    Index = ClothesType;
    // takeAway puts the model back here after the flight, so it has to hang in its place when this
    // is called.
    if (engine::Object* model = object().child(Index)) LastPosition = model->position();
    LerptoHand = true;
}

void HangerManager::update() {
    // A 0.02 s frame gives 0.3. The clamp keeps a frame longer than 1/15 s from overshooting.
    float t = engine::clamp01(world().time().deltaTime * 15);
    if (hopping || active) hang(t);
    if (LerptoHand) takeAway(engine::clamp01(world().time().deltaTime * 10));
}

void HangerManager::hang(float t) {
    engine::Object* shirt = shirt_to_move.get();
    if (!shirt) {
        hopping = active = false;
        return;
    }
    if (hopping) {
        shirt->setPosition(engine::lerp(shirt->position(), hoy, t));
        if (engine::distance(shirt->position(), hoy) < 0.1f) {
            hopping = false;
            active = true;
        }
        return;
    }
    engine::Object* model = object().child(Index);
    if (!model) {
        world().log().error("hanger '" + object().name() + "' has no model " + std::to_string(Index));
        active = false;
        return;
    }
    shirt->setPosition(engine::lerp(shirt->position(), model->position(), t));
    if (engine::Object* place = placing.get())
        shirt->setRotation(engine::slerp(shirt->rotation(), place->rotation(), t));
    // With t at 0.3 a gap of 2 becomes 1.4, 0.98, 0.686 and 0.48, so the fourth frame swaps the
    // loose shirt for the hanger's own model.
    if (engine::distance(shirt->position(), model->position()) < 0.5f) {
        active = false;
        if (engine::Object* place = placing.get()) shirt->setLocalRotation(place->localRotation());
        world().destroy(*shirt);
        model->setActive(true);
        if (engine::Animator* a = anim.get()) a->play("Move");
    }
}

void HangerManager::takeAway(float t) {
    engine::Object* hand = movingHand.get();
    engine::Object* model = object().child(Index);
    if (!hand || !model) {
        LerptoHand = false;
        return;
    }
    model->setPosition(engine::lerp(model->position(), hand->position(), t));
    model->setLocalScale(engine::lerp(model->localScale(), engine::Vec3::zero(), t));
    if (engine::distance(model->position(), hand->position()) < 0.1f) {
        LerptoHand = false;
        // The same model is shown again for the next shirt, so its scale and position are
        // restored; the reset to 1 expects models built at scale 1.
        model->setActive(false);
        model->setLocalScale(engine::Vec3::one());
        model->setPosition(LastPosition);
    }
}

}  // namespace game
