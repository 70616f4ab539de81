#pragma once
// Wall clock in local civil time. Components take a Clock& so tests can set the time by hand.
#include <functional>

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

/// A clock that starts at a set moment and runs with the game's own seconds (the world's unscaled
/// time), so that a run with focus changes and time away reads the same times every time.
class GameTimeClock final : public Clock {
public:
    /// `elapsed` gives the seconds the game has run; the clock shows `start` at the current value.
    GameTimeClock(const DateTime& start, std::function<double()> elapsed);

    /// Whole seconds since the start (plus any advance), kept within years 1..9999.
    DateTime now() const override;
    /// The clock shows `t` now and runs on from there.
    void set(const DateTime& t);
    /// Jumps ahead (back, when negative) by some seconds; fractions carry over to later reads.
    void advance(double seconds);

private:
    DateTime start_;
    double startedAt_ = 0;  ///< elapsed() when start_ was shown, less every advance
    std::function<double()> elapsed_;
};

}  // namespace engine
