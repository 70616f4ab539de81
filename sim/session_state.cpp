// The "state" command: reads and writes the saved state as the game sees it.
#include <cmath>
#include <limits>

#include "engine/state/store.h"
#include "sim/session.h"

namespace sim {

namespace {

using ValueType = engine::SavedState::ValueType;

// Returns Json rather than a string so that a key of type None can answer null.
Json typeName(ValueType t) {
    switch (t) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::None:
            break;
    }
    return nullptr;
}

// The stored type picks the getter, so a value is read as what it was saved as and never
// converted.
Json valueOf(const engine::SavedState& s, const std::string& key) {
    switch (s.typeOf(key)) {
        case ValueType::Int:
            return s.getInt(key);
        case ValueType::Float:
            return jsonNumber(s.getFloat(key));
        case ValueType::String:
            return s.getString(key);
        case ValueType::None:
            break;
    }
    return nullptr;
}

// Shared by "get" and "set". A key whose type is None is no error: its type and value are both
// null.
Json read(const engine::SavedState& s, const std::string& key) {
    return {
        {"key", key}, {"exists", s.has(key)}, {"type", typeName(s.typeOf(key))}, {"value", valueOf(s, key)}};
}

// The type comes from the request, not from what the key held before. An unknown type or a bad
// value throws before any setter is called.
void write(engine::SavedState& s, const Request& r, const std::string& key) {
    std::string type = r.text("type");
    if (type == "int") {
        // The limits passed to integer() make the narrowing to 32 bits lossless.
        s.setInt(key, static_cast<int32_t>(r.integer("value", std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max())));
    } else if (type == "float") {
        double v = r.number("value");
        // Tested after narrowing, because 1e39 is finite as a double but not as a float.
        if (!std::isfinite(static_cast<float>(v))) throw CommandError("'value' is out of a float's range");
        s.setFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        s.setString(key, r.text("value"));
    } else {
        throw CommandError("'type' must be int, float or string");
    }
}

}  // namespace

Json Session::state(const Request& r) {
    auto& store = world_->service<engine::Store>();
    std::string op = r.text("op");
    // "keys", "flush" and "eraseAll" concern the whole store, so they are answered before "key" is
    // read and do not need one.
    if (op == "keys") return {{"keys", store.keys(r.optText("prefix").value_or(""))}};
    if (op == "flush") {
        if (!store.flush()) throw CommandError("the saved state could not be written (the log says why)");
        return Json::object();
    }
    if (op == "eraseAll") {
        store.eraseAll();
        return Json::object();
    }
    // Checked before "key" is read, so a misspelled op is reported as such even when the key is
    // missing too.
    if (op != "get" && op != "set" && op != "has" && op != "erase")
        throw CommandError("unknown state op '" + op + "' (get, set, has, erase, eraseAll, keys, flush)");
    std::string key = r.text("key");
    if (op == "get") return read(store, key);
    if (op == "has") return {{"key", key}, {"exists", store.has(key)}};
    if (op == "erase") {
        // Has to be asked before the erase; afterwards the answer would no longer tell whether
        // there was anything to remove.
        bool existed = store.has(key);
        store.erase(key);
        return {{"key", key}, {"existed", existed}};
    }
    // Only "set" is left at this point. The answer is read back from the store, so it shows the
    // value as held there, such as a number narrowed to float. Nothing here calls flush().
    write(store, r, key);
    return read(store, key);
}

}  // namespace sim
