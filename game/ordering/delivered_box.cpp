#include "game/ordering/delivered_box.h"

namespace game {

void setUpDeliveredBox(engine::Object& /*box*/, int /*number*/) {
    // The box component (BoxDescription) is not in the build yet: its number lives only in
    // "TotalCBoxes" until it is, and the box is not restored at the next start.
}

}  // namespace game
