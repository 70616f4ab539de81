#pragma once
// The player's look-ray hub: every frame it works out what the player is looking at, shows the
// action buttons that fit, outlines the target, and carries out the button presses (pick up, carry,
// throw, bin, open, hand a crate over to a rack, cage doors, stand placing, cleaning, price labels).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/ui/widgets.h"
#include "game/core/item_prices.h"
#include "game/stocking/stand_space.h"

namespace game {

class BoxDescription;
class ItemsAvailable;

class ObjectDetection : public engine::Component {
public:
    /// One kind of stand kit: its product name, the spaces it can stand in, and the model shown in hand.
    struct AvailableItem {
        std::string Name;
        std::vector<engine::Handle<Available>> Spaces;  ///< in the order they are offered
        engine::Handle<engine::Object> inHand;
        ENGINE_RECORD(Name, Spaces, inHand)
    };

    engine::Handle<engine::Object> Bin_hud;  ///< hint shown while holding trash
    uint32_t ShopName_Layer = 0;
    engine::Handle<engine::Button> ShopName_btn;
    engine::Handle<engine::Button> Paper_btn;
    engine::Handle<engine::Object> Pocha;  ///< the mop model, shown while mopping
    engine::Handle<engine::Object> pocha_Particles;
    engine::Template dirt_particles;
    bool RackDetect = false;  ///< stand-space detection runs
    engine::Handle<engine::Button> door_btn;
    std::vector<AvailableItem> things;
    engine::Handle<PriceSetter> PP;  ///< the price label last looked at
    engine::Handle<engine::Button> PlaceFood_btn;
    engine::Handle<engine::Button> PlaceRack_btn;
    engine::Handle<engine::Animator> anim;  ///< the box information panel: "Open" and "Close"
    engine::Handle<engine::Text> dname, dcount;
    engine::Handle<engine::Image> BoxImage;
    engine::Handle<engine::Object> temp_dirt;  ///< what DirtCleaning removes; set by the scene
    engine::Template dirt_prefabParticles;
    std::shared_ptr<engine::Material> standMaterial;  ///< the stand spaces' ghost material
    engine::Handle<engine::Button> Bin_btn, Bin_btn2;
    engine::Handle<engine::Button> Open_btn;
    engine::Handle<engine::Button> SetPrice_btn;
    engine::Handle<engine::Button> itempick_btn, itempick_btn2;
    engine::Handle<engine::Button> itemthrow_btn;  ///< showing means something is held
    float maxDistance = 8;
    uint32_t itempicklayer = 0;
    uint32_t Binlayer = 0;
    engine::Handle<engine::Object> standmove;
    engine::Handle<engine::Object> boxmove;  ///< the hold point in front of the camera
    engine::Handle<engine::Button> Fill_btn;
    engine::Handle<engine::Button> Pocha_btn;
    engine::Handle<engine::Image> fillImage;
    engine::Handle<engine::Image> pocha_fillimage;
    float fillDuration = 0.5f;

    ENGINE_INSPECT(ObjectDetection, Bin_hud, ShopName_Layer, ShopName_btn, Paper_btn, Pocha, pocha_Particles,
                   dirt_particles, RackDetect, door_btn, things, PP, PlaceFood_btn, PlaceRack_btn, anim,
                   dname, dcount, BoxImage, temp_dirt, dirt_prefabParticles, Bin_btn, Bin_btn2, Open_btn,
                   SetPrice_btn, itempick_btn, itempick_btn2, itemthrow_btn, maxDistance, itempicklayer,
                   Binlayer, standmove, boxmove, Fill_btn, Pocha_btn, fillImage, pocha_fillimage,
                   fillDuration, open, Food, active_itemdetection, itempicked, bindetection, isPocha,
                   fillTimer, itemreferenceObj)
    ENGINE_METHODS(ObjectDetection, ItemPick, ItemThrow, Binnning, Open, Close, PlaceDog, PlaceFood,
                   PlaceRack, PlaceNewStandTechnology, EndNewStandTechnology, EndThrow, OpenDoor, SetPrice,
                   PaperButton, StartFilling, StopFilling, StartPocha, StopPocha, DirtCleaning, PickUp,
                   RotationFunction)

    // Button handlers.
    void ItemPick();
    void ItemThrow();
    void Binnning();
    void Open();
    void Close();
    void PlaceDog();
    void PlaceFood() { PlaceDog(); }
    void PlaceRack();
    void PlaceNewStandTechnology(const std::string& Name);
    void EndNewStandTechnology();
    void EndThrow();
    void OpenDoor();
    void SetPrice();
    void PaperButton();
    void StartFilling();
    void StopFilling() {}
    void StartPocha();
    void StopPocha();
    void DirtCleaning();
    void PickUp() { active_itemdetection = false; }
    void RotationFunction(float value);
    static float MapToRange(float value);
    static float MapToRange(float value, bool hi);

    /// What the hub targets, or after a pick-up holds; null when nothing.
    engine::Object* target() const { return itemreferenceObj.get(); }

    static constexpr float kShopNameReach = 15;
    static constexpr float kHoldArrival = 0.1f;
    static constexpr float kCarryRate = 10;
    static constexpr float kThrowForce = 200;
    /// How far a released object stays from the wall in front of it (about half a box).
    static constexpr float kReleaseClearance = 0.35f;
    /// The physics layer that no look ray sees (the player's own capsule lies on it).
    static constexpr int kIgnoreRaycastLayer = 2;
    /// "All layers" of the look rays: every layer but kIgnoreRaycastLayer.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    // Per-frame detectors.
    engine::Object* cast(float distance, uint32_t mask) const;
    void shopNameDetector();
    void standSpaceDetector();
    void doorDetector();
    void binDetector();
    void crateDetector();
    void priceLabelDetector();
    void pickUpDetector();
    void moveHeld(float dt);
    void advanceMop(float dt);
    // Pick-up detector steps.
    void retarget(engine::Object& hit);
    void targetBox(engine::Object& hit);
    void showTargetButtons(const engine::Object& hit);
    void release();
    void missPickUp();
    // Crate-to-rack detector steps.
    void blockedOrPlaceable(engine::Object& hit, ItemsAvailable& rack);
    void dropRackPreview();
    // Helpers.
    BoxDescription* heldBox() const;
    /// The target, when it is still there and has the tag.
    engine::Object* targetTagged(std::string_view tag) const;
    /// Ends a carry whose object is gone: the held-state buttons hide and the look rays start again.
    void letGo();
    /// Where a held object can be let go: the hold point, pulled back along the view from the eye
    /// until it is clear of walls.
    engine::Vec3 releasePoint() const;
    AvailableItem* thing(const std::string& name);
    void hideBinButtons();
    void closeInfoPanel();
    void cleanCompletion();
    void resetMop();
    engine::Routine TintStandMaterial();
    engine::Routine OpeningRoutine();
    engine::Routine HidePochaParticles();

    bool open = false;
    engine::Handle<Available> currentAvailable;
    std::string urGoodName;
    bool Food = false;
    engine::Handle<engine::Object> FoodHitCheck, DoorHitCheck, Blabla, temp_bin;
    bool active_itemdetection = true;
    engine::Handle<engine::Object> itemreferenceObj;
    bool itempicked = false;
    bool bindetection = false;
    float fillTimer = 0;
    bool isPocha = false;
    engine::Color red{1, 0, 0, 0.6f};
};

/// Shows or hides the object of a widget or an object; nothing when the handle is empty.
template <class T>
void showObject(const engine::Handle<T>& h, bool on) {
    if (T* t = h.get()) {
        if constexpr (std::is_same_v<T, engine::Object>) {
            t->setActive(on);
        } else {
            t->object().setActive(on);
        }
    }
}

/// Whether the object of a widget or an object is shown (its own flag).
template <class T>
bool showing(const engine::Handle<T>& h) {
    T* t = h.get();
    if (!t) return false;
    if constexpr (std::is_same_v<T, engine::Object>) {
        return t->activeSelf();
    } else {
        return t->object().activeSelf();
    }
}

}  // namespace game
