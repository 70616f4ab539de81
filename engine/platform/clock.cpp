#include "engine/platform/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second (tm_sec 60) is shown as :59 so the result always is a valid civil time.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

GameTimeClock::GameTimeClock(const DateTime& start, std::function<double()> elapsed)
    : start_(start), startedAt_(elapsed()), elapsed_(std::move(elapsed)) {}

DateTime GameTimeClock::now() const {
    constexpr DateTime kFirst{1, 1, 1, 0, 0, 0}, kLast{9999, 12, 31, 23, 59, 59};
    double seconds = std::floor(elapsed_() - startedAt_);
    // Compared as doubles first: a long run plus a large advance must not overflow the sum.
    double toFirst = static_cast<double>(kFirst.secondsSince(start_));
    double toLast = static_cast<double>(kLast.secondsSince(start_));
    if (!(seconds > toFirst)) return kFirst;
    if (!(seconds < toLast)) return kLast;
    return start_.plusSeconds(static_cast<long long>(seconds));
}

void GameTimeClock::set(const DateTime& t) {
    start_ = t;
    startedAt_ = elapsed_();
}

void GameTimeClock::advance(double seconds) { startedAt_ -= seconds; }

}  // namespace engine
