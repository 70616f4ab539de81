/*
 * Reads typed fields from a JSON request and reports a mismatch as a CommandError that names the
 * field. The plain accessors go through require, so an absent field throws. The optional ones
 * return nothing for an absent field and otherwise hand over to the plain one, so a field that is
 * present with the wrong type, null included, still throws. A Request keeps only a reference, so
 * the JSON must outlive it.
 */
#include "sim/request.h"

#include <cmath>
#include <cstdio>

namespace sim {

namespace {
std::string quoted(std::string_view field) { return "'" + std::string(field) + "'"; }

// Keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5" and 1000000 as
// "1e+06".
std::string shortNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

const Json* Request::find(std::string_view field) const {
    auto it = json_.find(field);
    return it == json_.end() ? nullptr : &*it;
}

bool Request::has(std::string_view field) const { return find(field) != nullptr; }

const Json& Request::require(std::string_view field) const {
    const Json* v = find(field);
    if (!v) throw CommandError("missing field " + quoted(field));
    return *v;
}

std::string Request::text(std::string_view field) const {
    const Json& v = require(field);
    if (!v.is_string()) throw CommandError(quoted(field) + " must be a text");
    return v.get<std::string>();
}

std::optional<std::string> Request::optText(std::string_view field) const {
    if (!has(field)) return std::nullopt;
    return text(field);
}

double Request::number(std::string_view field) const {
    const Json& v = require(field);
    if (!v.is_number()) throw CommandError(quoted(field) + " must be a number");
    return v.get<double>();
}

std::optional<double> Request::optNumber(std::string_view field) const {
    if (!has(field)) return std::nullopt;
    return number(field);
}

double Request::number(std::string_view field, double min, double max) const {
    double v = number(field);
    // Both ends count as inside. The negated form would refuse a NaN too.
    if (!(v >= min && v <= max))
        throw CommandError(quoted(field) + " must be a number from " + shortNumber(min) + " to " +
                           shortNumber(max));
    return v;
}

std::optional<double> Request::optNumber(std::string_view field, double min, double max) const {
    if (!has(field)) return std::nullopt;
    return number(field, min, max);
}

// Integers are compared as integers, without a detour through double that would round large
// values. A float is taken only when it has no fraction.
int64_t Request::toInteger(std::string_view field, const Json& v, int64_t min, int64_t max) const {
    std::string range = " in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (v.is_number_integer()) {
        // Unsigned values above int64 would wrap; compare them before converting.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))
            throw CommandError(quoted(field) + " must be a whole number" + range);
        int64_t i = v.get<int64_t>();
        if (i < min || i > max) throw CommandError(quoted(field) + " must be a whole number" + range);
        return i;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 5.0 equals its truncated value and is returned as 5; 5.5 does not, and falls through to
        // the error below.
        if (d == std::trunc(d) && d >= static_cast<double>(min) && d <= static_cast<double>(max))
            return static_cast<int64_t>(d);
    }
    throw CommandError(quoted(field) + " must be a whole number" + range);
}

int64_t Request::integer(std::string_view field, int64_t min, int64_t max) const {
    return toInteger(field, require(field), min, max);
}

std::optional<int64_t> Request::optInteger(std::string_view field, int64_t min, int64_t max) const {
    if (!has(field)) return std::nullopt;
    return integer(field, min, max);
}

bool Request::flag(std::string_view field) const {
    const Json& v = require(field);
    if (!v.is_boolean()) throw CommandError(quoted(field) + " must be true or false");
    return v.get<bool>();
}

}  // namespace sim
