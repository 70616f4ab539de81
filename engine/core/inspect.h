#pragma once
// Field inspection: every game component lists its public fields once, next to them,
//   ENGINE_INSPECT(LevelManager, Cash, cashMoney, LevelNo)
// and the automation protocol, debug overlay and test messages read them through an Inspector.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class Component;
class Template;

/// Receives fields one by one. Records and lists nest with begin/end calls.
class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void key(std::string_view name) = 0;
    virtual void value(double number) = 0;
    virtual void value(bool flag) = 0;
    virtual void value(std::string_view text) = 0;
    /// A reference to an object (or the object of a component); null when empty.
    virtual void reference(const Object* object) = 0;
    virtual void beginList() = 0;
    virtual void endList() = 0;
    virtual void beginRecord() = 0;
    virtual void endRecord() = 0;

    /// Splits "a, b, c" into names and visits each value under its name.
    template <class... T>
    void fields(std::string_view names, T&... values);
};

void inspectValue(Inspector& in, const Template& t);
void inspectValue(Inspector& in, Vec2 v);
void inspectValue(Inspector& in, Vec3 v);
void inspectValue(Inspector& in, Quat q);  // as Euler degrees
void inspectValue(Inspector& in, Color c);
void inspectComponentRef(Inspector& in, const Component* c);

template <class T>
void inspectValue(Inspector& in, const T& v);

template <class T>
void inspectValue(Inspector& in, const Handle<T>& h) {
    if constexpr (std::is_same_v<T, Object>) {
        in.reference(h.get());
    } else {
        inspectComponentRef(in, h.get());
    }
}

template <class T>
void inspectValue(Inspector& in, const std::vector<T>& list) {
    in.beginList();
    for (const auto& item : list) inspectValue(in, item);
    in.endList();
}

template <class T>
void inspectValue(Inspector& in, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        in.value(v);
    } else if constexpr (std::is_enum_v<T>) {
        in.value(static_cast<double>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_arithmetic_v<T>) {
        in.value(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        in.value(std::string_view(v));
    } else if constexpr (std::is_pointer_v<T>) {
        if (v) {
            inspectValue(in, *v);
        } else {
            in.reference(nullptr);
        }
    } else {
        // A plain record: it lists its fields with ENGINE_RECORD.
        in.beginRecord();
        const_cast<T&>(v).inspect(in);
        in.endRecord();
    }
}

namespace detail {
std::vector<std::string_view> splitNames(std::string_view names);
}

template <class... T>
void Inspector::fields(std::string_view names, T&... values) {
    auto split = detail::splitNames(names);
    size_t i = 0;
    ((key(i < split.size() ? split[i] : std::string_view("?")), inspectValue(*this, values), ++i), ...);
}

}  // namespace engine

/// Inside a component class: its type name and its inspectable fields.
#define ENGINE_INSPECT(Type, ...)                                \
public:                                                          \
    static constexpr std::string_view kTypeName = #Type;         \
    std::string_view typeName() const override { return #Type; } \
    void inspect(engine::Inspector& in) override { in.fields(#__VA_ARGS__, __VA_ARGS__); }

/// Inside a component class without fields worth showing.
#define ENGINE_TYPE(Type)                                \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view typeName() const override { return #Type; }

/// Inside a plain record (a list element of a component field).
#define ENGINE_RECORD(...) \
    void inspect(engine::Inspector& in) { in.fields(#__VA_ARGS__, __VA_ARGS__); }
