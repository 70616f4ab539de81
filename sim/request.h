#pragma once
// Typed access to the fields of one protocol request. Every accessor throws CommandError with a
// message that names the field, which the session turns into an error answer.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/json_values.h"

namespace sim {

/// A request that cannot be carried out; the message is the answer's "error".
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Request {
public:
    explicit Request(const Json& json) : json_(json) {}

    const Json& json() const { return json_; }
    bool has(std::string_view field) const;
    /// The field's value, or null when it is absent.
    const Json* find(std::string_view field) const;

    std::string text(std::string_view field) const;
    std::optional<std::string> optText(std::string_view field) const;
    double number(std::string_view field) const;
    std::optional<double> optNumber(std::string_view field) const;
    /// A number in [min, max]; the message names the range.
    double number(std::string_view field, double min, double max) const;
    std::optional<double> optNumber(std::string_view field, double min, double max) const;
    /// A whole number in [min, max] (5 and 5.0 both count).
    int64_t integer(std::string_view field, int64_t min, int64_t max) const;
    std::optional<int64_t> optInteger(std::string_view field, int64_t min, int64_t max) const;
    bool flag(std::string_view field) const;

private:
    const Json& require(std::string_view field) const;
    int64_t toInteger(std::string_view field, const Json& v, int64_t min, int64_t max) const;

    const Json& json_;
};

}  // namespace sim
