#pragma once
// Small widgets of the order screen family: the bill, the order summary and its entries, a stock entry
// with a picture fitted to its frame, and two data-only records.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/picture.h"
#include "engine/ui/widgets.h"

namespace game {

/// A bill: its amount is saved under instanceno + "tinvoices"; paying marks instanceno + "invoices".
class Invoices : public engine::Component {
public:
    engine::Handle<engine::Text> Tax_txt;
    int tax = 0;
    int instanceno = 0;
    ENGINE_INSPECT(Invoices, Tax_txt, tax, instanceno)
    ENGINE_METHODS(Invoices, Load, Pay)

    void Load();
    void Pay();
};

class SummeryItem : public engine::Component {
public:
    engine::Handle<engine::Text> Name, Amount;
    ENGINE_INSPECT(SummeryItem, Name, Amount)

    void SetAmount(const std::string& name, int amount);
    void SetAmount(int amount);
};

class SummeryGrid : public engine::Component {
public:
    std::vector<engine::Handle<SummeryItem>> SIS;
    ENGINE_INSPECT(SummeryGrid, SIS)
    ENGINE_METHODS(SummeryGrid, DestroyCart)

    /// Destroys every summary entry below the grid.
    void DestroyCart();
};

class iTemStockCart : public engine::Component {
public:
    engine::Handle<engine::Object> MyiMage, NameString, QuantityInt;
    int MyQuantity = 0;
    ENGINE_INSPECT(iTemStockCart, MyiMage, NameString, QuantityInt, MyQuantity)

    /// Shows the entry; the picture keeps its proportions and fits inside its parent's frame.
    void SetItemDetails(const std::string& itemName, int quantity, const engine::Picture& imageKey);
};

struct CartItem {
    int itemtype = 0;
    int unitPrice = 0;
    int type = 0;
    int unitprice = 0;
    int totalunits = 0;
    ENGINE_RECORD(itemtype, unitPrice, type, unitprice, totalunits)
};

class CartManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> clothes, furnitures;
    ENGINE_INSPECT(CartManager, clothes, furnitures)
};

}  // namespace game
