/*
 * Builds a JSON tree from the calls a component's inspect() makes, keeping open containers on a
 * stack and putting each finished one into the level below.
 */
#include "sim/json_inspector.h"

#include "sim/object_path.h"

namespace sim {

Json JsonInspector::fieldsOf(engine::Component& component) {
    JsonInspector in;
    component.inspect(in);
    while (in.levels_.size() > 1) in.close();  // an inspect() that forgot an end call
    return std::move(in.levels_.front().value);
}

void JsonInspector::reference(const engine::Object* object) {
    put(object ? Json(pathOf(*object)) : Json(nullptr));
}

// A list ignores the key. In a record a value without a key goes under "?", where a later one
// overwrites it.
void JsonInspector::put(Json v) {
    Json& into = levels_.back().value;
    if (into.is_array()) {
        into.push_back(std::move(v));
    } else {
        into[key_.empty() ? std::string("?") : key_] = std::move(v);
    }
    key_.clear();
}

void JsonInspector::open(Json container) {
    // The container's key waits with its level, since keys inside it reuse key_; close() brings it
    // back.
    levels_.push_back({std::move(container), std::move(key_)});
    key_.clear();
}

void JsonInspector::close() {
    if (levels_.size() < 2) return;  // an extra end call is ignored
    Level done = std::move(levels_.back());
    levels_.pop_back();
    key_ = std::move(done.key);
    put(std::move(done.value));
}

}  // namespace sim
