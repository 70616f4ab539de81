#pragma once
// A purchase point: walking into its volume offers a property on the controller's purchase panel;
// confirming pays for it from the secondary wallet. Only the point the player stands in answers the
// shared confirm button, and it counts as bought at once, so one tap never buys twice. A bought point
// stays bought: the purchase is saved under its key and restored at the next start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/game_manager.h"

namespace game {

class PurchasingTrigger : public engine::Component {
public:
    std::string textToDisplay;
    int PriceOfObject = 0;
    engine::Event<> onCompletePurchase;
    engine::Handle<GameManager> gameManager;
    std::string purchaseKey;  ///< saved as 1 once bought; empty: not saved

    ENGINE_INSPECT(PurchasingTrigger, textToDisplay, PriceOfObject, gameManager, purchaseKey)

    void OnYesButtonClick();
    void OnPurchasingMoney() {}

    static constexpr float kCompleteDelay = 1.5f;
    static constexpr int kPurchaseSound = 3;
    static constexpr int kNoMoneySound = 5;
    static constexpr const char* kNoMoneyText = "You do not have sufficient Balance! Buy Some Money.";

protected:
    void start() override;
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;

private:
    engine::Routine purchase();
    engine::Routine noMoney();
    void completePurchase();

    bool playerInside_ = false;
    bool bought_ = false;
};

}  // namespace game
