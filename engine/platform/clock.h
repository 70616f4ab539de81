#pragma once
// Wall clock in local civil time. Components take a Clock& so tests can set the time by hand.
#include "engine/platform/date_time.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

/// The device's local time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

/// A clock that stands still until it is set or advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const DateTime& start = DateTime{2026, 1, 1, 8, 0, 0}) : now_(start) {}

    DateTime now() const override { return now_; }
    void set(const DateTime& t) { now_ = t; }
    void advance(long long seconds) { now_ = now_.plusSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace engine
