#include "engine/platform/clock.h"

#include <algorithm>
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

}  // namespace engine
