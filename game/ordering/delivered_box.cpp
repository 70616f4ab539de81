#include "game/ordering/delivered_box.h"

#include "engine/core/world.h"
#include "game/stocking/box_description.h"
#include "game/stocking/item_ids.h"

namespace game {

void setUpDeliveredBox(engine::Object& box, int number) {
    BoxDescription* description = box.get<BoxDescription>();
    if (!description) {
        box.world().log().error("the delivered box '" + box.name() +
                                "' has no BoxDescription to take number " + std::to_string(number));
        return;
    }
    description->instanceNo = number;
    // The record exists from the start, its units counted, before the order forgets the box.
    description->clothes->clear();
    for (ItemIDs* unit : box.getAllInChildren<ItemIDs>()) description->clothes->emplace_back(*unit);
    description->Save();
    description->InitializeBox();
    description->Bavailable(true);
}

}  // namespace game
