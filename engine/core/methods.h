#pragma once
// Bound operations: a component lists the operations that buttons and events call, and those other
// components call, once in its class next to its inspected fields,
//   ENGINE_METHODS(LevelManager, UpdateFillAmount, TaskDone, PlusPrice)
// and the automation protocol lists and runs them by name with checked arguments. Parameters and
// results are numbers, booleans, texts, objects or components (named by their object); an operation
// with any other parameter type does not compile into the list.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/inspect.h"

namespace engine {

class Object;
class Component;

/// What an argument or a result is.
enum class ValueKind { None, Number, Flag, Text, Object };

/// An argument or a result: nothing, a number, a flag, a text or an object (null allowed).
using BoundValue = std::variant<std::monostate, double, bool, std::string, Object*>;

/// An argument that does not fit its parameter, or the wrong number of them; nothing was run.
class BadArguments : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct BoundParameter {
    ValueKind kind = ValueKind::None;
    /// "int", "number", "boolean", "text", "object", or the type name of a component the object
    /// must have.
    std::string_view type;
};

struct BoundMethod {
    std::string_view name;
    std::vector<BoundParameter> parameters;
    BoundParameter result;  ///< kind None: the operation returns nothing
    /// Checks every argument against its parameter, then runs the operation. Throws BadArguments
    /// (before running anything) when they do not fit.
    std::function<BoundValue(std::span<const BoundValue>)> invoke;
};

using BoundMethods = std::vector<BoundMethod>;

namespace bound {

[[noreturn]] void fail(size_t index, std::string_view what);
/// The component of that type on the object, or a BadArguments naming both.
Component* componentOn(Object* object, size_t index, std::string_view type, Component* found);

template <class T>
concept ComponentType = std::derived_from<T, Component>;

template <class T>
std::string_view componentName() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        return "component";
    }
}

template <class T>
struct Bare {
    using type = std::remove_cvref_t<T>;
};

/// How one parameter type is described, and read from a BoundValue.
template <class P>
struct Param;

template <class P>
requires std::is_same_v<P, bool>
struct Param<P> {
    static constexpr ValueKind kind = ValueKind::Flag;
    static std::string_view type() { return "boolean"; }
    bool value;
    Param(const BoundValue& v, size_t i) {
        const bool* b = std::get_if<bool>(&v);
        if (!b) fail(i, "must be true or false");
        value = *b;
    }
    bool get() const { return value; }
};

template <class P>
requires((std::is_integral_v<P> && !std::is_same_v<P, bool>) || std::is_enum_v<P>) struct Param<P> {
    using Whole =
        typename std::conditional_t<std::is_enum_v<P>, std::underlying_type<P>, std::type_identity<P>>::type;
    static constexpr ValueKind kind = ValueKind::Number;
    static std::string_view type() { return "int"; }
    P value;
    Param(const BoundValue& v, size_t i) {
        const double* d = std::get_if<double>(&v);
        // Both bounds are powers of two (or 0), which a double holds exactly.
        constexpr double lo = static_cast<double>(std::numeric_limits<Whole>::min());
        constexpr double above = static_cast<double>(std::numeric_limits<Whole>::max() / 2 + 1) * 2.0;
        if (!d || !(*d >= lo && *d < above) || *d != std::trunc(*d))
            fail(i, "must be a whole number in [" + std::to_string(std::numeric_limits<Whole>::min()) + ", " +
                        std::to_string(std::numeric_limits<Whole>::max()) + "]");
        value = static_cast<P>(static_cast<Whole>(*d));
    }
    P get() const { return value; }
};

template <class P>
requires std::is_floating_point_v<P>
struct Param<P> {
    static constexpr ValueKind kind = ValueKind::Number;
    static std::string_view type() { return "number"; }
    P value;
    Param(const BoundValue& v, size_t i) {
        const double* d = std::get_if<double>(&v);
        if (!d || !std::isfinite(*d) || std::fabs(*d) > static_cast<double>(std::numeric_limits<P>::max()))
            fail(i, "must be a finite number");
        value = static_cast<P>(*d);
    }
    P get() const { return value; }
};

template <class P>
requires std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>
struct Param<P> {
    static constexpr ValueKind kind = ValueKind::Text;
    static std::string_view type() { return "text"; }
    const std::string* value;
    Param(const BoundValue& v, size_t i) : value(std::get_if<std::string>(&v)) {
        if (!value) fail(i, "must be a text");
    }
    const std::string& get() const { return *value; }
};

// Dependent on O, so that Object need not be complete where this header is read.
template <class T, class O>
T* getOn(O* object) {
    return object->template get<T>();
}

// Objects and components arrive as objects; a pointer or handle parameter takes null, a reference
// does not.
template <class T, bool nullable>
struct ObjectParam {
    static constexpr ValueKind kind = ValueKind::Object;
    static std::string_view type() {
        if constexpr (std::is_same_v<T, Object>) {
            return "object";
        } else {
            return componentName<T>();
        }
    }
    T* value = nullptr;
    ObjectParam(const BoundValue& v, size_t i) {
        Object* const* o = std::get_if<Object*>(&v);
        if (!o) fail(i, "must be an object path");
        if (!*o) {
            if (!nullable) fail(i, "must name an object, not null");
            return;
        }
        if constexpr (std::is_same_v<T, Object>) {
            value = *o;
        } else {
            value = static_cast<T*>(componentOn(*o, i, type(), getOn<T>(*o)));
        }
    }
};

template <class P>
requires std::is_pointer_v<P> &&(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, Object> ||
                                 ComponentType<std::remove_cv_t<std::remove_pointer_t<P>>>)struct Param<P>
    : ObjectParam<std::remove_cv_t<std::remove_pointer_t<P>>, true> {
    using ObjectParam<std::remove_cv_t<std::remove_pointer_t<P>>, true>::ObjectParam;
    P get() const { return this->value; }
};

template <class T>
struct Param<Handle<T>> : ObjectParam<T, true> {
    using ObjectParam<T, true>::ObjectParam;
    Handle<T> get() const { return Handle<T>(this->value); }
};

/// A reference parameter to an object or a component (Object&, WoodenBox&).
template <class T>
struct RefParam : ObjectParam<T, false> {
    using ObjectParam<T, false>::ObjectParam;
    T& get() const { return *this->value; }
};

template <class A>
using ParamFor =
    std::conditional_t<std::is_lvalue_reference_v<A> && (std::is_same_v<std::remove_cvref_t<A>, Object> ||
                                                         ComponentType<std::remove_cvref_t<A>>),
                       RefParam<std::remove_cvref_t<A>>, Param<std::remove_cvref_t<A>>>;

/// What an operation's result is and how it is given back.
template <class T>
constexpr bool isObjectLike = std::is_same_v<T, Object> || ComponentType<T>;

template <class R>
BoundParameter resultOf() {
    using B = std::remove_cvref_t<R>;
    using Pointee = std::remove_cv_t<std::remove_pointer_t<B>>;
    if constexpr (std::is_void_v<B>) {
        return {ValueKind::None, "none"};
    } else if constexpr (std::is_pointer_v<B> && isObjectLike<Pointee>) {
        return {ValueKind::Object, ObjectParam<Pointee, true>::type()};
    } else if constexpr (isObjectLike<B>) {
        return {ValueKind::Object, ObjectParam<B, true>::type()};
    } else {
        return {Param<B>::kind, Param<B>::type()};
    }
}

template <class R>
BoundValue toBound(R&& r) {
    using B = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<B, bool>) {
        return r;
    } else if constexpr (std::is_enum_v<B>) {
        return static_cast<double>(static_cast<std::underlying_type_t<B>>(r));
    } else if constexpr (std::is_arithmetic_v<B>) {
        return static_cast<double>(r);
    } else if constexpr (std::is_convertible_v<const B&, std::string_view>) {
        return std::string(std::string_view(r));
    } else if constexpr (std::is_pointer_v<B>) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<B>>, Object>) {
            return const_cast<Object*>(r);
        } else {
            return r ? &r->object() : static_cast<Object*>(nullptr);
        }
    } else {
        return toBound(&r);  // a reference to an object or a component
    }
}

template <class Self, class R, class... A, size_t... I>
BoundValue call(Self* self, auto member, std::span<const BoundValue> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A))
        throw BadArguments("it takes " + std::to_string(sizeof...(A)) + " argument(s), not " +
                           std::to_string(args.size()));
    // Every argument is read before the operation runs (braces evaluate in order).
    std::tuple<ParamFor<A>...> read{ParamFor<A>(args[I], I)...};
    if constexpr (std::is_void_v<R>) {
        (self->*member)(std::get<I>(read).get()...);
        return std::monostate{};
    } else {
        return toBound((self->*member)(std::get<I>(read).get()...));
    }
}

template <class Self, class R, class... A>
BoundMethod describe(Self* self, std::string_view name, auto member) {
    BoundMethod m;
    m.name = name;
    m.parameters = {BoundParameter{ParamFor<A>::kind, ParamFor<A>::type()}...};
    m.result = resultOf<R>();
    m.invoke = [self, member](std::span<const BoundValue> args) {
        return call<Self, R, A...>(self, member, args, std::index_sequence_for<A...>{});
    };
    return m;
}

template <class Self, class C, class R, class... A>
BoundMethod method(Self* self, std::string_view name, R (C::*member)(A...)) {
    return describe<Self, R, A...>(self, name, member);
}

template <class Self, class C, class R, class... A>
BoundMethod method(Self* self, std::string_view name, R (C::*member)(A...) const) {
    return describe<Self, R, A...>(self, name, member);
}

template <class Self, class... M>
void add(BoundMethods& out, Self* self, std::string_view names, M... members) {
    auto split = detail::splitNames(names);
    size_t i = 0;
    ((out.push_back(method(self, i < split.size() ? split[i] : std::string_view("?"), members)), ++i), ...);
}

}  // namespace bound
}  // namespace engine

// &Type::a, &Type::b, ... for the names given (C++20 __VA_OPT__ recursion, up to 256 names).
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_MEMBERS(Type, ...) __VA_OPT__(ENGINE_EXPAND(ENGINE_MEMBERS_NEXT(Type, __VA_ARGS__)))
#define ENGINE_MEMBERS_NEXT(Type, first, ...) \
    , &Type::first __VA_OPT__(ENGINE_MEMBERS_AGAIN ENGINE_PARENS(Type, __VA_ARGS__))
#define ENGINE_MEMBERS_AGAIN() ENGINE_MEMBERS_NEXT

/// Inside a component class (after ENGINE_INSPECT): the operations buttons, events and other
/// components call, which the automation protocol can list and run.
#define ENGINE_METHODS(Type, ...)                                                      \
public:                                                                                \
    void methods(engine::BoundMethods& out) override {                                 \
        engine::bound::add(out, this, #__VA_ARGS__ ENGINE_MEMBERS(Type, __VA_ARGS__)); \
    }
