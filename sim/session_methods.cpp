// Session commands that list and run a component's bound operations (ENGINE_METHODS).
#include <algorithm>

#include "sim/object_path.h"
#include "sim/session.h"

namespace sim {

namespace {

// The words that follow "must be" in argument errors. None falls out of the switch and reads as
// "nothing".
std::string_view kindName(engine::ValueKind kind) {
    switch (kind) {
        case engine::ValueKind::Number:
            return "a number";
        case engine::ValueKind::Flag:
            return "true or false";
        case engine::ValueKind::Text:
            return "a text";
        case engine::ValueKind::Object:
            return "an object path or null";
        case engine::ValueKind::None:
            break;
    }
    return "nothing";
}

// The component appends its own operations to a fresh list, returned by value. Whoever keeps an
// iterator or pointer into the list must keep the list itself alive too.
engine::BoundMethods methodsOf(engine::Component& c) {
    engine::BoundMethods all;
    c.methods(all);
    return all;
}

// Names joined with ", " for an error message, or "none" when the component binds nothing, so the
// message never ends in an empty list.
std::string methodList(const engine::BoundMethods& all) {
    std::string out;
    for (const auto& m : all) out += (out.empty() ? "" : ", ") + std::string(m.name);
    return out.empty() ? "none" : out;
}

// A JSON argument as the operation takes it; an object path is looked up first.
engine::BoundValue argument(const engine::World& world, const Json& v, const engine::BoundParameter& p,
                            size_t index) {
    // The index counts from 0 and messages count from 1: index 0 is reported as "argument 1".
    std::string at = "argument " + std::to_string(index + 1);
    // The JSON type must match the parameter's kind with no conversion: the string "5" does not
    // fit a Number, nor does 1 fit a Flag. Null fits only an Object, and a None parameter fits
    // nothing.
    bool fits = (p.kind == engine::ValueKind::Number && v.is_number()) ||
                (p.kind == engine::ValueKind::Flag && v.is_boolean()) ||
                (p.kind == engine::ValueKind::Text && v.is_string()) ||
                (p.kind == engine::ValueKind::Object && (v.is_string() || v.is_null()));
    if (!fits)
        throw CommandError(at + " must be " + std::string(kindName(p.kind)) + " (" + std::string(p.type) +
                           ")");
    // The test above already matched the JSON type to the kind, so the get calls below cannot fail
    // on a type mismatch.
    switch (p.kind) {
        case engine::ValueKind::Number:
            return v.get<double>();
        case engine::ValueKind::Flag:
            return v.get<bool>();
        case engine::ValueKind::Text:
            return v.get<std::string>();
        case engine::ValueKind::Object: {
            // The cast gives the null its pointer type, so the value is stored as an object that
            // is null.
            if (v.is_null()) return static_cast<engine::Object*>(nullptr);
            PathLookup found = resolvePath(world, v.get<std::string>());
            if (!found.object) throw CommandError(at + ": " + found.error);
            return found.object;
        }
        case engine::ValueKind::None:
            break;
    }
    throw CommandError(at + " has no type");
}

// Turns the alternative the variant holds into JSON. An object comes back as its path, or null for
// a null pointer, the same forms argument() accepts. A value of none of these types becomes null.
Json resultJson(const engine::BoundValue& v) {
    if (auto* d = std::get_if<double>(&v)) return jsonNumber(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* o = std::get_if<engine::Object*>(&v)) return *o ? Json(pathOf(**o)) : Json(nullptr);
    return nullptr;
}

}  // namespace

// Lists what call() can run on the same component. The parameters appear as their declared type
// names, in the order in which "args" must give them.
Json Session::methods(const Request& r) {
    engine::Component& c = componentAt(r, "component");
    Json list = Json::array();
    for (const auto& m : methodsOf(c)) {
        Json params = Json::array();
        for (const auto& p : m.parameters) params.push_back(std::string(p.type));
        Json entry = {{"name", std::string(m.name)}, {"params", std::move(params)}};
        // An operation without a result has no "returns" key at all, rather than one holding null.
        if (m.result.kind != engine::ValueKind::None) entry["returns"] = std::string(m.result.type);
        list.push_back(std::move(entry));
    }
    return {
        {"path", pathOf(c.object())}, {"component", std::string(c.typeName())}, {"methods", std::move(list)}};
}

// Runs one operation in stages: find the component, find the operation by name, check the argument
// count, convert the arguments, invoke. An error in an earlier stage means the operation has not
// been invoked.
Json Session::call(const Request& r) {
    engine::Component& c = componentAt(r, "component");
    std::string name = r.text("method");
    std::string what = std::string(c.typeName()) + "." + name;
    engine::BoundMethods all = methodsOf(c);
    // The iterator points into the list above, which therefore has to live until the result is
    // answered. The name must match exactly, and the first match wins.
    auto m =
        std::find_if(all.begin(), all.end(), [&](const engine::BoundMethod& b) { return b.name == name; });
    if (m == all.end())
        throw CommandError("no bound operation '" + name + "' on " + std::string(c.typeName()) +
                           " (it has: " + methodList(all) + ")");
    const Json* given = r.find("args");
    if (given && !given->is_array()) throw CommandError("'args' must be a list");
    // A request without "args" counts as an empty list, so an operation without parameters can be
    // called without the key.
    size_t count = given ? given->size() : 0;
    if (count != m->parameters.size())
        throw CommandError(what + " takes " + std::to_string(m->parameters.size()) + " argument(s), not " +
                           std::to_string(count));
    engine::BoundValue result;
    // Conversion and invocation share one try block, so both kinds of error gain the "Type.method:
    // " prefix, as in "Type.method: argument 2 must be a number (...)". Other exceptions pass
    // through unchanged.
    try {
        std::vector<engine::BoundValue> args;
        for (size_t i = 0; i < count; ++i)
            args.push_back(argument(*world_, (*given)[i], m->parameters[i], i));
        result = m->invoke(args);  // checks every argument before it runs anything
    } catch (const CommandError& e) {
        throw CommandError(what + ": " + e.what());
    } catch (const engine::BadArguments& e) {
        throw CommandError(what + ": " + e.what());
    }
    // An operation without a result answers an empty object, which a reader can tell from
    // {"result": null}, the answer for a null object.
    if (m->result.kind == engine::ValueKind::None) return Json::object();
    return {{"result", resultJson(result)}};
}

}  // namespace sim
