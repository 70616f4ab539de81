/*
 * Converts engine numbers, vectors and colours to JSON and writes JSON as single lines.
 */
#include "sim/json_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sim {

Json jsonNumber(double v) {
    if (!std::isfinite(v)) return nullptr;                 // JSON has no NaN or infinity
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    // Below 2^53 the cast to a 64-bit integer is exact; negative zero becomes plain 0.
    if (v == std::trunc(v) && std::fabs(v) < kExactIntegers) return static_cast<int64_t>(v);
    auto f = static_cast<float>(v);
    // A double that no float holds exactly keeps its full precision.
    if (static_cast<double>(f) != v) return v;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    if (ec != std::errc()) return v;
    *end = '\0';
    // Reading the shortest text back as a double turns a float's 0.200000003 into 0.2.
    return std::strtod(text, nullptr);
}

Json jsonVec3(engine::Vec3 v) { return Json::array({jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)}); }

Json jsonColor(engine::Color c) {
    return Json::array({jsonNumber(c.r), jsonNumber(c.g), jsonNumber(c.b), jsonNumber(c.a)});
}

std::string dumpLine(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace sim
