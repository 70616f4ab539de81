#pragma once
// Everything that can be picked up (shipment boxes and trash bags): its saved record, opening and
// closing, the flight into the bin and the move onto a vehicle.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/render/shape.h"
#include "game/stocking/item_ids.h"

namespace game {

/// The units inside a crate. A crate's FoodCrate and BoxDescription share one list.
using UnitList = std::vector<engine::Handle<ItemIDs>>;
inline void inspectValue(engine::Inspector& in, const std::shared_ptr<UnitList>& list) {
    engine::inspectValue(in, list ? *list : UnitList{});
}

class BoxDescription : public engine::Component {
public:
    int instanceNo = -1;  ///< the box number: the key prefix of its record
    bool Opened = false;
    std::string BoxType;  ///< "Furniture" (stand kit), "Cloth" (product crate); other values for trash
    int itemtype = 0;     ///< index of this box's template in SaveManager.furnitureboxesPrefab
    std::shared_ptr<UnitList> clothes = std::make_shared<UnitList>();

    ENGINE_INSPECT(BoxDescription, instanceNo, Opened, BoxType, itemtype, clothes, lerping, movecar, movehop)
    ENGINE_METHODS(BoxDescription, InitializeBox, Save, Bavailable, Open, Close, DisableMesh, PlayAnim,
                   StartLerp, Placements, Moving)

    /// Saves the record one second from now.
    void InitializeBox();
    /// Writes the record, "BPosX" .. "BItemType".
    void Save();
    void Bavailable(bool active);
    void Open();
    void Close();
    void DisableMesh();
    /// Shows the meshes again, plays the animation and marks the box to be restored.
    void PlayAnim(const std::string& animation);
    /// Flies into the bin at target and is destroyed there.
    void StartLerp(engine::Object& target);
    /// Keeps only the first `places` units.
    void Placements(int places);
    /// Takes the last unit out; null when empty.
    ItemIDs* Moving();
    void MoveToCar(engine::Object& destination, engine::Vec3 hop);

    /// The record key of a field: the box number followed by the suffix.
    std::string key(std::string_view suffix) const;

    static constexpr float kSaveDelay = 1;
    static constexpr float kBinScale = 0.8f;
    static constexpr float kArrival = 0.1f;
    /// Below this height a box has left the shop (the floor is at 0) and is put back.
    static constexpr float kLostBelow = -2;
    /// How high above a delivery spot a lost box is put back, to land on whatever lies there.
    static constexpr float kPutBackDrop = 1;

protected:
    void start() override;
    void update() override;

private:
    engine::Routine SaveLater();
    engine::Routine BeginFlight();
    engine::Routine DestroyNextFrame();
    void flyToBin(float dt);
    void moveToCar(float dt);
    /// Puts a box found below the floor back at a delivery spot and saves it there.
    void putBack();

    std::vector<engine::Handle<engine::Shape>> mes;
    engine::Vec3 hoping;
    engine::Handle<engine::Object> destination;
    bool movecar = false, movehop = false;
    engine::Handle<engine::Object> lerp_Pos;
    bool lerping = false;
    bool lostReported = false;  ///< a box that could not be put back is logged once
    engine::Handle<engine::Animator> anim;
};

}  // namespace game
