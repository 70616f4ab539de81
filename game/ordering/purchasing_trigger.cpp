/*
 * Runs one purchase point from the offer to the completed purchase. Several points can listen to
 * the same confirm button, so `playerInside_` decides which one answers. A confirmed purchase sets
 * `bought_` and continues as a routine that pays, saves the key and, after a delay, fires the
 * completion event. A start with the key already saved reaches the same end without paying. Too
 * little money leads to noMoney(), which swaps the confirm button for the money button.
 */
#include "game/ordering/purchasing_trigger.h"

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/currency_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/text_display.h"

namespace game {

namespace {
TextDisplay* typewriter(GameManager& gm) {
    return gm.PurchasePanel ? gm.PurchasePanel->getInChildren<TextDisplay>(true) : nullptr;
}
void show(engine::Handle<engine::Button> button, bool shown) {
    if (button) button->object().setActive(shown);
}
}  // namespace

void PurchasingTrigger::start() {
    if (!gameManager) gameManager = GameManager::instance;
    if (!gameManager) {
        world().log().error("PurchasingTrigger on '" + object().name() + "' found no game controller");
        return;
    }
    engine::Handle<PurchasingTrigger> self(*this);
    if (gameManager->YesBtn)
        gameManager->YesBtn->onClick.addListener(self, &PurchasingTrigger::OnYesButtonClick);
    if (gameManager->PurchaseMoneyBtn)
        gameManager->PurchaseMoneyBtn->onClick.addListener(self, &PurchasingTrigger::OnPurchasingMoney);
    // Restoring repeats the unlock and the completion event but neither charges the wallet nor
    // plays the sound.
    if (!purchaseKey.empty() && world().service<engine::Store>().getInt(purchaseKey) == 1) {
        bought_ = true;
        gameManager->PurchasedPetShop();
        completePurchase();
    }
}

void PurchasingTrigger::onTriggerEnter(engine::Object& other) {
    if (!other.compareTag("Player") || bought_ || !gameManager) return;
    playerInside_ = true;
    GameManager& gm = *gameManager;
    if (TextDisplay* text = typewriter(gm)) text->displayText = textToDisplay;
    if (gm.PurchasePanel) gm.PurchasePanel->setActive(true);
    // Both buttons are set on each entry, because noMoney() may have left them swapped.
    show(gm.YesBtn, true);
    show(gm.PurchaseMoneyBtn, false);
}

void PurchasingTrigger::onTriggerExit(engine::Object& other) {
    if (!other.compareTag("Player")) return;
    playerInside_ = false;
    if (bought_ || !gameManager) return;
    if (gameManager->PurchasePanel) gameManager->PurchasePanel->setActive(false);
    stopTypingSound();
}

void PurchasingTrigger::OnYesButtonClick() {
    if (!playerInside_ || bought_ || !gameManager) return;
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) {
        world().log().error("PurchasingTrigger on '" + object().name() + "' found no wallet");
        return;
    }
    // A balance equal to the price is enough: at a price of 500, 500 buys and 499 goes to
    // noMoney().
    if (wallet->currentCurrency < PriceOfObject) {
        startRoutine("noMoney", noMoney());
        return;
    }
    // Set before the routine starts, so a second tap during its wait stops at the check above.
    bought_ = true;
    startRoutine("purchase", purchase());
    stopTypingSound();
}

engine::Routine PurchasingTrigger::purchase() {
    GameManager& gm = *gameManager;
    CurrencyManager::Instance->SubtractCurrency(PriceOfObject);
    // Saved ahead of the wait, so the record does not depend on the routine reaching its end.
    // start() compares with exactly this 1.
    if (!purchaseKey.empty()) world().service<engine::Store>().setInt(purchaseKey, 1);
    if (gm.PurchasePanel) gm.PurchasePanel->setActive(false);
    gm.CashOutFlow(gm.CashOut);
    playClickSound(world(), kPurchaseSound);
    gm.PurchasedPetShop();
    stopTypingSound();
    co_await engine::Wait{kCompleteDelay};
    completePurchase();
}

void PurchasingTrigger::completePurchase() {
    // Listeners run while the object is still active; switching it off comes last.
    onCompletePurchase.invoke();
    object().setActive(false);
}

engine::Routine PurchasingTrigger::noMoney() {
    co_await engine::NextFrame{};
    // A frame has passed since the tap, so the handle is checked again.
    if (!gameManager) co_return;
    GameManager& gm = *gameManager;
    playClickSound(world(), kNoMoneySound);
    if (TextDisplay* text = typewriter(gm)) {
        text->restart();
        text->displayText = kNoMoneyText;
    }
    show(gm.YesBtn, false);
    show(gm.PurchaseMoneyBtn, true);
    stopTypingSound();
}

}  // namespace game
