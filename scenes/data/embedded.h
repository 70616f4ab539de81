#pragma once
// The scene data tables (scenes/data/*.json), built into the program.
#include <string_view>
#include <vector>

namespace scenes::data {

/// The bytes of a table by its file name ("catalog.json"); empty when there is no such table.
std::string_view embedded(std::string_view name);
std::vector<std::string_view> embeddedNames();

}  // namespace scenes::data
