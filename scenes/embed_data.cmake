# Writes a C++ source that holds each data table's bytes, so the game needs no data path at run time.
# -DROOT=<folder of the tables> -DOUT=<generated .cpp> -DFILES=<names relative to ROOT, ;-separated>
set(body "")
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ "${ROOT}/${name}" hex HEX)
  string(LENGTH "${hex}" chars)
  math(EXPR size "${chars} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char k${index}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(k${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from scenes/data by embed_data.cmake; edit the tables, not this file.
#include \"scenes/data/embedded.h\"

#include <utility>

namespace scenes::data {
namespace {
${body}
const std::pair<std::string_view, std::string_view> kTables[] = {
${table}};
}  // namespace

std::string_view embedded(std::string_view name) {
    for (const auto& [file, bytes] : kTables)
        if (file == name) return bytes;
    return {};
}

std::vector<std::string_view> embeddedNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kTables) names.push_back(entry.first);
    return names;
}

}  // namespace scenes::data
")
# Only a changed table touches the source, so an unchanged build does not recompile it.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
