/*
 * Feeds engine value types to an Inspector: vectors and colours as flat number lists, a template
 * as its name, a component as the object it sits on. It also cuts the comma-separated name text
 * into the pieces that label field values.
 */
#include "engine/core/inspect.h"

#include <initializer_list>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace engine {

void inspectValue(Inspector& in, const Template& t) {
    if (t) {
        in.value(std::string_view(t.name()));
    } else {
        in.reference(nullptr);
    }
}

namespace {
void numbers(Inspector& in, std::initializer_list<float> values) {
    in.beginList();
    for (float v : values) in.value(static_cast<double>(v));
    in.endList();
}
}  // namespace

void inspectValue(Inspector& in, Vec2 v) { numbers(in, {v.x, v.y}); }
void inspectValue(Inspector& in, Vec3 v) { numbers(in, {v.x, v.y, v.z}); }
void inspectValue(Inspector& in, Quat q) { inspectValue(in, q.eulerAngles()); }
void inspectValue(Inspector& in, Color c) { numbers(in, {c.r, c.g, c.b, c.a}); }

void inspectComponentRef(Inspector& in, const Component* c) { in.reference(c ? &c->object() : nullptr); }

namespace detail {
// The returned views point into names, so that text must outlive them.
std::vector<std::string_view> splitNames(std::string_view names) {
    std::vector<std::string_view> out;
    size_t i = 0;
    // The bound includes size() itself: the last piece sets i to size() + 1, which ends the loop,
    // and an empty text still terminates.
    while (i <= names.size()) {
        size_t comma = names.find(',', i);
        if (comma == std::string_view::npos) comma = names.size();
        std::string_view part = names.substr(i, comma - i);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.push_back(part);
        i = comma + 1;
    }
    return out;
}
}  // namespace detail

}  // namespace engine
