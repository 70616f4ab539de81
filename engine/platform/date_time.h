#pragma once
// Local civil date and time, as a device clock shows it. Differences are taken on the civil fields,
// so a daylight-saving change between two moments does not shift the result.
#include <compare>

namespace engine {

bool isLeapYear(int year);
/// Days in a month of the proleptic Gregorian calendar; 0 for a month outside 1..12.
int daysInMonth(int year, int month);

struct DateTime {
    int year = 1;    ///< 1..9999
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..daysInMonth
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59

    bool isValid() const;
    /// Whole seconds from `earlier` to this moment; negative when `earlier` is later.
    long long secondsSince(const DateTime& earlier) const;
    /// This moment moved by a number of seconds (negative goes back).
    DateTime plusSeconds(long long seconds) const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;  // field order is time order
};

}  // namespace engine
