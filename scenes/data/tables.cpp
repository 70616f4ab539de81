#include "scenes/data/tables.h"

#include "scenes/data/embedded.h"

namespace scenes::data {

Json table(std::string_view name, engine::Log& log) {
    std::string_view bytes = embedded(name);
    if (bytes.empty()) {
        log.error("no data table named '" + std::string(name) + "'");
        return Json::object();
    }
    Json j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log.error("the data table '" + std::string(name) + "' is not a JSON object");
        return Json::object();
    }
    return j;
}

std::string text(const Json& j, const char* key, std::string def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

float number(const Json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}

namespace {
float at(const Json& j, size_t i, float def) {
    return i < j.size() && j[i].is_number() ? j[i].get<float>() : def;
}
}  // namespace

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
    if (size != j.end() && size->is_array()) p.nativeSize = {at(*size, 0, 64), at(*size, 1, 64)};
    return p;
}

engine::SoundClip clip(const Json& j) {
    if (!j.is_object()) return {};
    return {text(j, "clip"), number(j, "length", 0.5f)};
}

}  // namespace scenes::data
