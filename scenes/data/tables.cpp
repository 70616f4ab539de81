/*
 * Turns embedded JSON bytes into scene values in such a way that bad content does not stop a scene
 * from being built. `table` fetches the bytes by name and hands them to `parseTable`, which
 * returns an object in every case. The field readers then take that object, or a value inside it,
 * and give the caller's default when something is missing or mistyped. Nothing is kept between
 * calls.
 */
#include "scenes/data/tables.h"

#include <cmath>
#include <limits>

#include "scenes/data/embedded.h"

namespace scenes::data {

Json table(std::string_view name, engine::Log& log) {
    std::string_view bytes = embedded(name);
    if (bytes.empty()) {
        log.error("no data table named '" + std::string(name) + "'");
        return Json::object();
    }
    return parseTable(name, bytes, log);
}

Json parseTable(std::string_view name, std::string_view bytes, engine::Log& log) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // for the check below.
    Json j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log.error("the data table '" + std::string(name) + "' is not a JSON object");
        return Json::object();
    }
    return j;
}

int integer(const Json& j, const char* key, int def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    const double d = it->get<double>();
    // Both bounds are exclusive and lie one outside the int range: 2147483647.9 still cuts to
    // 2147483647, while 2147483648 gives the default.
    return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int>(d) : def;
}

std::string text(const Json& j, const char* key, std::string def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

namespace {
// A number a float can hold; a larger one (1e300) is the default, not an overflowing cast.
float asFloat(const Json& j, float def) {
    if (!j.is_number()) return def;
    const double d = j.get<double>();
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : def;
}

float at(const Json& j, size_t i, float def) {
    // Short arrays are filled up from the defaults: in `vec3`, [1, 2] keeps def.z.
    return j.is_array() && i < j.size() ? asFloat(j[i], def) : def;
}
}  // namespace

float number(const Json& j, const char* key, float def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    return it != j.end() ? asFloat(*it, def) : def;
}

engine::Vec3 vec3(const Json& j, engine::Vec3 def) {
    if (!j.is_array()) return def;
    return {at(j, 0, def.x), at(j, 1, def.y), at(j, 2, def.z)};
}

engine::Color colour(const Json& j, engine::Color def) {
    if (!j.is_array()) return def;
    return {at(j, 0, def.r), at(j, 1, def.g), at(j, 2, def.b), at(j, 3, def.a)};
}

engine::Picture picture(const Json& j) {
    engine::Picture p;
    if (!j.is_object()) return p;
    p.name = text(j, "name");
    auto size = j.find("size");
    // An array with one entry, such as [32], gives 32 by 64.
    if (size != j.end() && size->is_array()) p.nativeSize = {at(*size, 0, 64), at(*size, 1, 64)};
    return p;
}

engine::SoundClip clip(const Json& j) {
    if (!j.is_object()) return {};
    return {text(j, "clip"), number(j, "length", 0.5f)};
}

}  // namespace scenes::data
