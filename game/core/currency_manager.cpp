/*
 * Keeps a whole-number balance that is loaded at start and saved on each change. Adding,
 * subtracting and resetting take the same path: change the number, save it, then tell the
 * listeners and redraw the label. The other labels hold no balance of their own and read the
 * wallet through its shared Instance.
 */
#include "game/core/currency_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/persistent.h"

namespace game {

void CurrencyManager::awake() { keepFirstInstance(*this, Instance); }

void CurrencyManager::start() {
    LoadCurrency();
    UpdateCurrencyText();
}

void CurrencyManager::AddCurrency(int amount) {
    currentCurrency += amount;
    SaveCurrency();
    UpdateCurrencyText();
}

void CurrencyManager::SubtractCurrency(int amount) {
    // A cost above the balance is not refused: 30 minus 50 leaves 0, so a caller that must refuse
    // has to compare first.
    currentCurrency = std::max(0, currentCurrency - amount);
    SaveCurrency();
    UpdateCurrencyText();
}

void CurrencyManager::ResetCurrency() {
    currentCurrency = startingCurrency;
    SaveCurrency();
    UpdateCurrencyText();
}

void CurrencyManager::SaveCurrency() {
    auto& store = world().service<engine::Store>();
    store.setInt(currencyKey, currentCurrency);
    // The wallet alone forces the store to storage at once, so a crash never loses a purchase.
    store.flush();
}

void CurrencyManager::LoadCurrency() {
    auto& store = world().service<engine::Store>();
    // A saved balance of 0 counts as saved, so only a store without the key gives the starting
    // amount.
    currentCurrency = store.has(currencyKey) ? store.getInt(currencyKey) : startingCurrency;
}

void CurrencyManager::UpdateCurrencyText() {
    onCurrencyUpdate.invoke();
    if (currencyText) currencyText->text = "$" + engine::format::integer(currentCurrency);
}

void CurrencyTextUpdater::start() {
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) {
        world().log().error("CurrencyTextUpdater on '" + object().name() + "' found no CurrencyManager");
        return;
    }
    wallet->onCurrencyUpdate.addListener(engine::Handle<CurrencyTextUpdater>(*this),
                                         &CurrencyTextUpdater::UpdateCurrencyText);
    // Drawn once by hand, because the wallet may have sent its first update before this label was
    // listening.
    UpdateCurrencyText();
}

void CurrencyTextUpdater::UpdateCurrencyText() {
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (wallet && currencyText) currencyText->text = "$" + engine::format::integer(wallet->currentCurrency);
}

}  // namespace game
