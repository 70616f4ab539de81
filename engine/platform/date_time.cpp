/*
 * Does calendar arithmetic by turning a civil date and time into a single count of seconds and
 * back. secondsSince subtracts two such counts; plusSeconds adds to one, splits it into whole days
 * and a rest within the day, and rebuilds the fields. No time zone enters into it.
 */
#include "engine/platform/date_time.h"

namespace engine {
namespace {

constexpr long long kSecondsPerDay = 86400;

// Days since 1970-01-01 of a civil date, and back (the era-based algorithm for the proleptic
// Gregorian calendar, exact for every year).
long long daysFromCivil(long long y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before a month: 31 for April, 61
    // for May.
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0: era 4 and day 135080 within it give 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, DateTime& out) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on day 146096, the end
    // of an era, which would otherwise come out as year 400 instead of 399.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
}

long long serialSeconds(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL + t.minute * 60LL +
           t.second;
}

long long floorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::isValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

long long DateTime::secondsSince(const DateTime& earlier) const {
    return serialSeconds(*this) - serialSeconds(earlier);
}

DateTime DateTime::plusSeconds(long long seconds) const {
    long long total = serialSeconds(*this) + seconds;
    // Rounding down keeps rest within 0..86399 for moments before 1970: a total of -1 gives day -1
    // and rest 86399, which is 23:59:59 on 1969-12-31.
    long long days = floorDiv(total, kSecondsPerDay);
    long long rest = total - days * kSecondsPerDay;
    DateTime out;
    civilFromDays(days, out);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

}  // namespace engine
