/*
 * Shows saved stock counts on labels: the manager gathers the labels below it and has each one
 * read its own count from the store under a key built from its index.
 */
#include "game/stocking/machine_resources.h"

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/state/store.h"

namespace game {

void MachineItemResource::UpdateName(const std::string& name) {
    Naming = name;
    if (Name) Name->text = name;
}

void MachineItemResource::StockUpdate() {
    if (!amount_txt) {
        world().log().error("MachineItemResource on '" + object().name() + "' has no amount_txt");
        return;
    }
    amount_txt->text = engine::format::integer(world().service<engine::Store>().getInt(stockKey(index)));
}

void MachineResourceManager::UpdateStock() {
    // Starting empty keeps a second call from listing labels twice.
    MIR.clear();
    for (MachineItemResource* label : object().getAllInChildren<MachineItemResource>())
        MIR.emplace_back(*label);
    for (auto& label : MIR) label->StockUpdate();
}

}  // namespace game
