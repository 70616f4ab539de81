#pragma once
// Product-line permits bought with cash on the permits panel. Each permit keeps a saved flag under its
// own name (1 owned, 0 not); the order screen reads the same flags to lock or open its tiles.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

/// One permit. Its first child is the price label, its second the buy button.
class LicenseItem : public engine::Component {
public:
    int levelno = 0;
    engine::Handle<engine::Text> Unlock_txt;  ///< first child of LockImage, found on the first frame
    engine::Handle<engine::Object> LockImage;
    bool purchased = false;
    std::string Name;  ///< the permit's name and saved-state key
    float PurchaseAmount = 0;
    engine::Handle<engine::Object> Owned;
    engine::Handle<engine::Object> Purchase;

    ENGINE_INSPECT(LicenseItem, levelno, Unlock_txt, LockImage, purchased, Name, PurchaseAmount, Owned,
                   Purchase)
    ENGINE_METHODS(LicenseItem, Purchased, Check, LicenseItemCheck)

    void Purchased();
    void Check();
    void LicenseItemCheck();

protected:
    void start() override;

private:
    void showOwned(bool owned);
};

/// On the permits panel: shows every permit's current state each time the panel opens.
class LicenseChecker : public engine::Component {
public:
    std::vector<engine::Handle<LicenseItem>> LI;
    ENGINE_INSPECT(LicenseChecker, LI)

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
