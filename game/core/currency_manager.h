#pragma once
// The secondary wallet: a whole-number balance beside the shop's cash, kept for the whole run, saved
// and flushed to storage at every change, and shown by labels that listen to it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/widgets.h"

namespace game {

class CurrencyManager : public engine::Component {
public:
    inline static engine::Handle<CurrencyManager> Instance;

    int startingCurrency = 100;
    int currentCurrency = 0;
    engine::Event<> onCurrencyUpdate;
    std::string currencyKey = "Currency";
    engine::Handle<engine::Text> currencyText;

    ENGINE_INSPECT(CurrencyManager, startingCurrency, currentCurrency, currencyKey, currencyText)
    ENGINE_METHODS(CurrencyManager, GetCurrentCurrency, AddCurrency, SubtractCurrency, ResetCurrency,
                   SaveCurrency, LoadCurrency, UpdateCurrencyText)

    int GetCurrentCurrency() const { return currentCurrency; }
    void AddCurrency(int amount);
    /// Never below 0.
    void SubtractCurrency(int amount);
    void ResetCurrency();
    void SaveCurrency();
    void LoadCurrency();
    void UpdateCurrencyText();

protected:
    void awake() override;
    void start() override;
};

/// A label showing the wallet's balance.
class CurrencyTextUpdater : public engine::Component {
public:
    engine::Handle<engine::Text> currencyText;

    ENGINE_INSPECT(CurrencyTextUpdater, currencyText)
    ENGINE_METHODS(CurrencyTextUpdater, UpdateCurrencyText)

    void UpdateCurrencyText();

protected:
    void start() override;
};

}  // namespace game
