/*
 * Translates between objects and slash-separated paths in both directions. resolvePath() walks
 * down from the scene roots one name at a time and explains the first step that fails; pathOf()
 * climbs the parents and adds an index where a name alone would be ambiguous. Both count
 * same-named siblings from 0 in list order, so an index written by one is understood by the other.
 */
#include "sim/object_path.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace sim {

namespace {

struct Segment {
    std::string_view name;
    int index = -1;  // -1: no "[i]" given
};

// "Name[3]" -> {"Name", 3}; anything else is a plain name, so "Odd[x]" stays a literal name.
Segment parseSegment(std::string_view text) {
    if (text.size() < 3 || text.back() != ']') return {text};
    size_t open = text.rfind('[');
    // Empty brackets, as in "A[]", hold no digits and stay part of the name.
    if (open == std::string_view::npos || open + 2 > text.size() - 1) return {text};
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must be used up completely and fit an int, so "A[1x]", "A[-1]" and an overflowing
    // number are all literal names.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return {text};
    return {text.substr(0, open), index};
}

// Built by appending: "'" + std::string(...) trips a false -Wrestrict in GCC 12 at -O3.
std::string inQuotes(std::string_view text) {
    std::string out(1, '\'');
    out += text;
    out += '\'';
    return out;
}

// Tells pathOf() which names would be misread as indexed. An object really called "Shelf[2]" is
// written "Shelf[2][0]", and the parser then splits off only the last bracket.
bool looksIndexed(std::string_view name) { return parseSegment(name).index >= 0; }

const std::vector<engine::Object*>& siblingsOf(const engine::Object& o) {
    return o.parent() ? o.parent()->children() : o.world().roots();
}

std::vector<engine::Object*> named(const std::vector<engine::Object*>& list, std::string_view name) {
    std::vector<engine::Object*> out;
    for (engine::Object* o : list)
        if (o->name() == name) out.push_back(o);
    return out;
}

std::string place(const engine::Object* parent) {
    return parent ? "under " + inQuotes(pathOf(*parent)) : "at the scene root";
}

std::string someNames(const std::vector<engine::Object*>& list) {
    if (list.empty()) return " (there is nothing there)";
    constexpr size_t kShown = 12;
    std::string out = " (there: ";
    // With 15 objects the first 12 are listed, followed by "... 3 more".
    for (size_t i = 0; i < list.size() && i < kShown; ++i) out += (i ? ", " : "") + list[i]->name();
    if (list.size() > kShown) out += ", ... " + std::to_string(list.size() - kShown) + " more";
    return out + ")";
}

}  // namespace

// The flag set to true goes with malformed paths only; a well-formed path that finds nothing
// leaves it at its default.
PathLookup resolvePath(const engine::World& world, std::string_view path) {
    if (path.empty()) return {nullptr, "the path is empty", true};
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        return {nullptr, "the path has an empty name (a doubled, leading or trailing '/')", true};
    const std::vector<engine::Object*>* siblings = &world.roots();
    engine::Object* at = nullptr;
    while (true) {
        size_t slash = path.find('/');
        std::string_view text = path.substr(0, slash);
        if (text.empty())
            return {nullptr, "the path has an empty name (a doubled, leading or trailing '/')", true};
        Segment seg = parseSegment(text);
        auto matches = named(*siblings, seg.name);
        // The indexed reading wins. Only when no sibling has the bare name is the whole text tried
        // as a literal name, now without an index.
        if (matches.empty() && seg.index >= 0) {  // a name that itself ends like "[2]"
            seg = {text};
            matches = named(*siblings, text);
        }
        if (matches.empty())
            return {nullptr,
                    "no object named " + inQuotes(seg.name) + " " + place(at) + someNames(*siblings)};
        // Without an index the first match is taken, even if there are more.
        size_t i = seg.index < 0 ? 0 : static_cast<size_t>(seg.index);
        if (i >= matches.size())
            return {nullptr, inQuotes(text) + ": only " + std::to_string(matches.size()) +
                                 " object(s) named " + inQuotes(seg.name) + " " + place(at)};
        at = matches[i];
        if (slash == std::string_view::npos) return {at, {}};
        siblings = &at->children();
        path.remove_prefix(slash + 1);
    }
}

std::string pathOf(const engine::Object& object) {
    const auto& siblings = siblingsOf(object);
    // At the object itself, "same" is the number of namesakes before it, which is its index. For
    // the siblings Box, Lamp, Box the last one gets index 1 and a final count of 2, hence
    // "Box[1]".
    int same = 0, index = 0;
    for (engine::Object* s : siblings) {
        if (s == &object) index = same;
        if (s->name() == object.name()) ++same;
    }
    std::string path = object.parent() ? pathOf(*object.parent()) : std::string();
    if (!path.empty()) path += '/';
    path += object.name();
    if (same > 1 || looksIndexed(object.name())) {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
    return path;
}

}  // namespace sim
