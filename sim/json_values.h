#pragma once
// Engine values as JSON: numbers read back as what the game holds (3, not 3.0; 0.1, not
// 0.10000000149011612 for a float field), vectors and colours as arrays.
#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace sim {

using Json = nlohmann::ordered_json;  // answers keep their fields in the order written

/// Integral values as integers; values a float holds exactly as the float's shortest text.
Json jsonNumber(double v);
Json jsonVec3(engine::Vec3 v);
Json jsonColor(engine::Color c);

/// One line of JSON; invalid UTF-8 in game texts is replaced rather than thrown.
std::string dumpLine(const Json& j);

}  // namespace sim
