#include "game/ordering/delivered_box.h"

#include "engine/core/world.h"
#include "game/stocking/box_description.h"

namespace game {

void setUpDeliveredBox(engine::Object& box, int number) {
    BoxDescription* description = box.get<BoxDescription>();
    if (!description) {
        box.world().log().error("the delivered box '" + box.name() +
                                "' has no BoxDescription to take number " + std::to_string(number));
        return;
    }
    description->instanceNo = number;
    description->InitializeBox();
    description->Bavailable(true);
}

}  // namespace game
