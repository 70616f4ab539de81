#pragma once
// Number and money texts: the one place where amounts become text, so that every label, price tag
// and saved text agrees on rounding and layout. Decimal mark is '.', no digit grouping.
#include <string>

namespace engine::format {

/// Multiplies by 100 in single precision, rounds to the nearest integer with exact halves going to
/// the even integer, divides by 100: 0.125f -> 0.12f, 0.135f -> 0.14f, -12.5f -> -12.5f.
/// NaN and infinities pass through.
float roundToCents(float v);

/// General number text: the shortest decimal that reads back as the same float, without grouping
/// or trailing zeros: 1500, 12.5, 0.12, -12.5, 0 (also for -0). Scientific form ("1E-05",
/// "3.4028235E+38") only for magnitudes below 0.0001 or from 1E+15 up. "NaN", "Infinity" and
/// "-Infinity" for the non-finite values.
std::string general(float v);

/// Fixed text with exactly two decimals ("F2"): the exact binary value rounded half away from zero,
/// so 0.125f -> "0.13" but 1.005f -> "1.00" (the float lies below 1.005). A value that rounds to
/// zero prints "0.00", never "-0.00".
std::string fixed2(float v);

/// Decimal integer text: 42, -7.
std::string integer(long long v);

/// Money text: "$" + general(roundToCents(v)): "$1500", "$0.12", "$-12.5".
std::string money(float v);

}  // namespace engine::format
