#pragma once
// Reads a component's inspectable fields into JSON: numbers, booleans, texts, lists and records as
// themselves, a reference to an object or component as the object's path (null when empty).
#include "engine/core/component.h"
#include "engine/core/inspect.h"
#include "sim/json_values.h"

namespace sim {

class JsonInspector final : public engine::Inspector {
public:
    /// The fields of one component as a JSON object.
    static Json fieldsOf(engine::Component& component);

    void key(std::string_view name) override { key_ = name; }
    void value(double number) override { put(jsonNumber(number)); }
    void value(bool flag) override { put(flag); }
    void value(std::string_view text) override { put(std::string(text)); }
    void reference(const engine::Object* object) override;
    void beginList() override { open(Json::array()); }
    void endList() override { close(); }
    void beginRecord() override { open(Json::object()); }
    void endRecord() override { close(); }

private:
    struct Level {
        Json value;
        std::string key;  // where it goes in the level below
    };
    JsonInspector() { levels_.push_back({Json::object(), {}}); }
    void put(Json v);
    void open(Json container);
    void close();

    std::vector<Level> levels_;
    std::string key_;
};

}  // namespace sim
