#pragma once
// The hanger display: units hung on hangers, its price panel and price camera, and the hangers.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"

namespace game {

class ItemDescription : public engine::Component {
public:
    engine::Handle<engine::Text> Priceboard_txt;
    engine::Handle<engine::Object> purchasePos;
    engine::Event<> StartCamera, EndCamera;
    std::vector<engine::Handle<engine::Object>> Hangers;  ///< the first child of each carries a HangerManager
    engine::Handle<engine::Text> Itemname_txt, cost_txt, marketprice_txt, price_txt, profit_txt;
    engine::Handle<engine::VirtualCamera> VirtualCamera;  ///< the price camera
    int maxcapacity = 0;
    engine::Handle<engine::Image> item_img;
    int instanceNo = 0;
    std::string itemName;
    int placesFilled = 0;
    int ItemType = -1;
    float UnitPrice = 0;
    float SetPrice = 1;
    engine::Handle<engine::Slider> slider;
    int ClothesType = -1;

    ENGINE_INSPECT(ItemDescription, Priceboard_txt, purchasePos, Hangers, Itemname_txt, cost_txt,
                   marketprice_txt, price_txt, profit_txt, VirtualCamera, maxcapacity, item_img, instanceNo,
                   itemName, placesFilled, ItemType, UnitPrice, SetPrice, slider, ClothesType)
    ENGINE_METHODS(ItemDescription, Focus, EndFocus, AddValue, MinusValue, OnValueChange, OK, Add, Remove,
                   Places, ClothesTypeChange, ClothesAvailableCheck, CheckPlaces, Lerp, Save, LoadInit,
                   ClothesPurchasing)

    void Focus();
    void EndFocus();
    void AddValue();
    void MinusValue();
    void OnValueChange();
    void OK();
    void Add();
    void Remove();
    void Places();
    void ClothesTypeChange(int change);
    bool ClothesAvailableCheck(int NumberOfClothes) const;
    virtual bool CheckPlaces() const;
    /// Hangs a unit on the next free hanger; the main chain's step 9 waits for it.
    virtual void Lerp(engine::Object& item, engine::Object& hop);
    static constexpr int kMainChainStep = 9;
    virtual void Save();
    virtual void LoadInit();
    /// Sends N units to the hand and returns what they cost (N as asked, even if fewer hung).
    virtual float ClothesPurchasing(int NumberOfClothes, engine::Object& hand);

    std::string key(std::string_view suffix) const;

protected:
    void start() override;

private:
    engine::Routine HandBack();
    engine::Object* unitModel(int place) const;
    void setCameraPriority(int priority);
};

class HangerManager : public engine::Component {
public:
    engine::Handle<engine::Object> placing;  ///< gives the final rotation of a hung unit

    ENGINE_INSPECT(HangerManager, placing, Index, active, hopping, LerptoHand)
    ENGINE_METHODS(HangerManager, Lerp, RemoveClothesPurchased)

    /// Hangs `shirt` as model `shirtIndex`, hopping over `hop` first.
    void Lerp(engine::Object& shirt, int shirtIndex, engine::Object& hop);
    /// Sends the hung model of `ClothesType` to the hand.
    void RemoveClothesPurchased(engine::Object& hand, int ClothesType);

protected:
    void start() override { anim = get<engine::Animator>(); }
    void update() override;

private:
    void hang(float t);
    void takeAway(float t);

    engine::Handle<engine::Object> shirt_to_move;
    engine::Vec3 hoy;
    bool active = false, hopping = false;
    engine::Handle<engine::Animator> anim;
    int Index = -1;
    engine::Handle<engine::Object> movingHand;
    bool LerptoHand = false;
    engine::Vec3 LastPosition;
};

}  // namespace game
