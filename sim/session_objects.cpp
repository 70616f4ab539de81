// Session commands that find and read objects and their components.
#include "sim/json_inspector.h"
#include "sim/object_path.h"
#include "sim/session.h"

namespace sim {

namespace {

// Collects the path of each visited object that the predicate accepts, in the order the world
// visits them. Inactive objects are included, so a search also finds what is currently hidden.
Json pathsWhere(engine::World& world, const std::function<bool(engine::Object&)>& match) {
    Json paths = Json::array();
    world.forEachObject(
        [&](engine::Object& o) {
            if (match(o)) paths.push_back(pathOf(o));
        },
        /*includeInactive=*/true);
    return paths;
}

// Compares the exact type name, so a name in different case does not match. It stops at the first
// hit.
bool hasComponent(const engine::Object& o, std::string_view type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return true;
    return false;
}

// Used in the error for a missing component. A type present twice is listed twice, which shows the
// reader that "index" can choose between them.
std::string componentList(const engine::Object& o) {
    std::string out;
    for (auto& c : o.components()) out += (out.empty() ? "" : ", ") + std::string(c->typeName());
    return out.empty() ? "none" : out;
}

}  // namespace

Json Session::find(const Request& r) {
    // Each has() adds 0 or 1, so the sum counts the search keys given. Both no key (0) and, say,
    // "path" with "tag" (2) are refused, and the chain below never has to rank them.
    int given = r.has("path") + r.has("tag") + r.has("name") + r.has("component");
    if (given != 1) throw CommandError("give exactly one of 'path', 'tag', 'name' or 'component'");
    Json paths = Json::array();
    if (auto path = r.optText("path")) {
        // A path that names nothing finds nothing; only a malformed one is an error.
        PathLookup found = resolvePath(*world_, *path);
        if (found.malformed) throw CommandError(found.error);
        if (found.object) paths.push_back(pathOf(*found.object));
    } else if (auto tag = r.optText("tag")) {
        paths = pathsWhere(*world_, [&](engine::Object& o) { return o.tag() == *tag; });
    } else if (auto name = r.optText("name")) {
        paths = pathsWhere(*world_, [&](engine::Object& o) { return o.name() == *name; });
    } else {
        // The count above proved that "component" is the key present, so it is read as a required
        // text here.
        std::string type = r.text("component");
        paths = pathsWhere(*world_, [&](engine::Object& o) { return hasComponent(o, type); });
    }
    return {{"paths", std::move(paths)}};
}

// A snapshot of one object. Children are given by name, not by path, so siblings sharing a name
// appear as equal entries.
Json Session::object(const Request& r) {
    engine::Object& o = objectAt(r);
    Json children = Json::array();
    for (engine::Object* c : o.children()) children.push_back(c->name());
    Json components = Json::array();
    for (auto& c : o.components()) components.push_back(std::string(c->typeName()));
    return {{"path", pathOf(o)},
            {"name", o.name()},
            {"active", o.activeInHierarchy()},
            {"activeSelf", o.activeSelf()},
            {"tag", o.tag()},
            {"layer", o.layer()},
            {"position", jsonVec3(o.position())},
            {"euler", jsonVec3(o.eulerAngles())},
            {"localPosition", jsonVec3(o.localPosition())},
            {"localScale", jsonVec3(o.localScale())},
            {"children", std::move(children)},
            {"components", std::move(components)}};
}

// Finds the component by exact type name and by its position among components of that type. It
// returns a reference or throws, so callers need no null check.
engine::Component& Session::componentAt(const Request& r, std::string_view nameField) const {
    engine::Object& o = objectAt(r);
    std::string type = r.text(nameField);
    // Counts from 0 and defaults to the first component of the type.
    int64_t index = r.optInteger("index", 0, 1'000'000).value_or(0);
    int64_t seen = 0;
    // The counter moves only when the type matches, because && skips it otherwise. With components
    // A, B, A and index 1 for A, the first A raises it to 1, B leaves it alone and the second A is
    // returned.
    for (auto& c : o.components())
        if (c->typeName() == type && seen++ == index) return *c;
    // After a full pass the counter is the number of components of this type. In the example
    // above, index 2 ends here with "has only 2 A", while a type that is absent gets the list of
    // what the object has.
    if (seen > 0) throw CommandError("'" + pathOf(o) + "' has only " + std::to_string(seen) + " " + type);
    throw CommandError("'" + pathOf(o) + "' has no component " + type + " (it has: " + componentList(o) +
                       ")");
}

// The type comes from "name" here, whereas methods() and call() read it from "component".
Json Session::component(const Request& r) {
    engine::Component& c = componentAt(r, "name");
    return {{"path", pathOf(c.object())},
            {"name", std::string(c.typeName())},
            {"enabled", c.enabled()},
            {"activeAndEnabled", c.isActiveAndEnabled()},
            {"fields", JsonInspector::fieldsOf(c)}};
}

}  // namespace sim
