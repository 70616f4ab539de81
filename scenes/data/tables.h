#pragma once
// Reading the built-in data tables. A table that does not parse is an error in the log and reads as
// empty, so the scene still builds (without that content).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/log/log.h"
#include "engine/ui/picture.h"

namespace scenes::data {

using Json = nlohmann::json;

/// The parsed table, or an empty object (with an error logged) when it is missing or broken.
Json table(std::string_view name, engine::Log& log);
/// The same for a table's bytes; `name` is for the log.
Json parseTable(std::string_view name, std::string_view bytes, engine::Log& log);

/// Field readers that fall back to the default when a field is missing or of the wrong kind.
std::string text(const Json& j, const char* key, std::string def = "");
float number(const Json& j, const char* key, float def = 0);
/// A number as an int (cut towards zero); one outside the int range is the default.
int integer(const Json& j, const char* key, int def = 0);
engine::Vec3 vec3(const Json& j, engine::Vec3 def = {});
engine::Color colour(const Json& j, engine::Color def = engine::Color::white());
/// {"name": .., "size": [w, h]}
engine::Picture picture(const Json& j);
/// {"clip": .., "length": s}
engine::SoundClip clip(const Json& j);

}  // namespace scenes::data
