#pragma once
// Hands a freshly delivered box its number: the box component takes it as its instanceNo, saves its
// record a second later and marks itself available.
#include "engine/core/object.h"

namespace game {

void setUpDeliveredBox(engine::Object& box, int number);

}  // namespace game
