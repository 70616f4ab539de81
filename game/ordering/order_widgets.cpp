/*
 * Fills the texts and pictures of the order widgets and settles bills against the cash held by
 * LevelManager. Paying uses whatever amount the bill currently holds, so a stored amount has to be
 * loaded first. Text handles that are not set are skipped silently.
 */
#include "game/ordering/order_widgets.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {
// An unset handle and an object without a Text both give null, so callers need one check.
engine::Text* textOn(const engine::Handle<engine::Object>& o) { return o ? o->get<engine::Text>() : nullptr; }
}  // namespace

void Invoices::Load() {
    tax = world().service<engine::Store>().getInt(keys::join(instanceno, keys::tinvoices));
    if (Tax_txt) Tax_txt->text = "$" + engine::format::integer(tax);
}

void Invoices::Pay() {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm) {
        world().log().error("no LevelManager to pay bill " + std::to_string(instanceno) + " from");
        return;
    }
    // With a tax of 50, cash of 50 pays and leaves 0, while 49.5 changes nothing. The negated form
    // also refuses a NaN balance.
    if (!(lm->cashMoney >= static_cast<float>(tax))) return;
    lm->cashMoney -= static_cast<float>(tax);
    lm->UpdateCash();
    world().service<engine::Store>().setInt(keys::join(instanceno, keys::invoices), 1);
    world().destroy(object());
}

void SummeryItem::SetAmount(const std::string& name, int amount) {
    if (Name) Name->text = name;
    SetAmount(amount);
}

void SummeryItem::SetAmount(int amount) {
    if (Amount) Amount->text = "X" + engine::format::integer(amount);
}

void SummeryGrid::DestroyCart() {
    // The list is rebuilt from the hierarchy, so entries that were never recorded in it are
    // removed too.
    SIS.clear();
    for (SummeryItem* item : object().getAllInChildren<SummeryItem>(true)) SIS.emplace_back(*item);
    for (auto& item : SIS)
        if (item) world().destroy(item->object());
}

void iTemStockCart::SetItemDetails(const std::string& itemName, int quantity,
                                   const engine::Picture& imageKey) {
    if (engine::Text* name = textOn(NameString)) name->text = itemName;
    if (engine::Text* count = textOn(QuantityInt))
        count->text = "Quantity: " + engine::format::integer(quantity);
    // Name, count and quantity are set before the picture is looked up, so they are right even if
    // it is missing.
    MyQuantity = quantity;
    engine::Image* image = MyiMage ? MyiMage->get<engine::Image>() : nullptr;
    if (!image) {
        world().log().error("the stock entry '" + object().name() + "' has no picture to show");
        return;
    }
    image->picture = imageKey;
    image->setNativeSize();
    engine::Object* frame = MyiMage->parent();
    engine::UiRect* frameRect = frame ? frame->get<engine::UiRect>() : nullptr;
    engine::UiRect* rect = MyiMage->get<engine::UiRect>();
    // The size checks keep the division below away from zero.
    if (!frameRect || !rect || rect->size.x <= 0 || rect->size.y <= 0) return;
    // The smaller ratio fits both sides: a 200x50 picture in a 100x100 frame gets min(0.5, 2) =
    // 0.5 and shows as 100x25.
    const float scale = std::min(frameRect->size.x / rect->size.x, frameRect->size.y / rect->size.y);
    MyiMage->setLocalScale({scale, scale, 1});
}

}  // namespace game
