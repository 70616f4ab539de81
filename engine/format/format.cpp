#include "engine/format/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine::format {
namespace {

// Decimal exponents outside [kMinPlainExponent, kMaxPlainExponent) use the scientific form; money and
// counters a player sees stay far inside.
constexpr int kMinPlainExponent = -4;
constexpr int kMaxPlainExponent = 15;

std::string nonFinite(float v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest round-trip digits and decimal exponent of a finite, non-zero magnitude:
// value = d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal shortestDecimal(float magnitude) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));  // "1.25e+01"
    std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    std::string_view exp = text.substr(e + 1);
    bool negative = exp.front() == '-';
    std::from_chars(exp.data() + 1, exp.data() + exp.size(), d.exponent);
    if (negative) d.exponent = -d.exponent;
    return d;
}

std::string scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
    int exp = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    if (exp < 10) out += '0';
    return out + std::to_string(exp);
}

std::string plain(const Decimal& d) {
    std::string out;
    if (d.exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
        return out;
    }
    auto intDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= intDigits) return out.append(d.digits).append(intDigits - d.digits.size(), '0');
    return out.append(d.digits, 0, intDigits).append(".").append(d.digits, intDigits);
}

}  // namespace

float roundToCents(float v) {
    float scaled = v * 100.0f;
    float whole = std::round(scaled);  // halves away from zero; ties are fixed below
    // scaled - trunc(scaled) is exact, so only true halves take the even neighbour.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5f) whole = 2.0f * std::round(scaled / 2.0f);
    return whole / 100.0f;
}

std::string general(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0.0f) return "0";  // -0 too: a display never shows "-0"
    Decimal d = shortestDecimal(std::fabs(v));
    bool useScientific = d.exponent < kMinPlainExponent || d.exponent >= kMaxPlainExponent;
    std::string out = v < 0 ? "-" : "";
    return out.append(useScientific ? scientific(d) : plain(d));
}

std::string fixed2(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    // A float times 100 is exact in double (24 + 7 significant bits), so this rounds the exact value.
    double cents = std::round(static_cast<double>(v) * 100.0);
    if (cents == 0.0) return "0.00";
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(cents), std::chars_format::fixed, 0);
    std::string digits(buf, result.ptr);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    if (cents < 0) digits.insert(digits.begin(), '-');
    return digits;
}

std::string integer(long long v) {
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string money(float v) {
    std::string out = "$";
    return out.append(general(roundToCents(v)));
}

}  // namespace engine::format
