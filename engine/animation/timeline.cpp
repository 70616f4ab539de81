/*
 * Advances a playhead and fires the cues it crosses. animate splits a frame at the timeline's end,
 * and fire reports whether playback may go on after the cues have run.
 */
#include "engine/animation/timeline.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {
constexpr float kMinDuration = 1e-3f;  // keeps a zero-length loop from spinning
}

void TimelinePlayer::onEnable() {
    if (playOnAwake) play();
}

void TimelinePlayer::play() {
    if (mode_ == Mode::Playing) return;
    if (mode_ == Mode::Stopped) {
        time_ = 0;
        // Lets fire notice a cue that stops and replays the timeline, which leaves the mode at
        // Playing.
        ++starts_;
    }
    mode_ = Mode::Playing;
}

void TimelinePlayer::pause() {
    if (mode_ == Mode::Playing) mode_ = Mode::Paused;
}

void TimelinePlayer::stop() {
    if (mode_ == Mode::Stopped) return;
    mode_ = Mode::Stopped;
    time_ = 0;
    ++starts_;
    stopped.invoke();
}

void TimelinePlayer::setTime(float seconds) { time_ = std::clamp(seconds, 0.f, std::max(0.f, duration)); }

bool TimelinePlayer::fire(float from, float to, bool includeEnd) {
    std::vector<size_t> order(cues.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return cues[a].time < cues[b].time; });
    // The due calls are copied first: a cue may edit or replace the list, which then counts from
    // the next pass.
    std::vector<Event<>> due;
    for (size_t i : order) {
        float at = std::max(0.f, cues[i].time);
        // The range is half-open, so a cue on a frame boundary fires in the later frame only. The
        // end pass also takes cues set beyond the duration.
        if ((at >= from && at < to) || (includeEnd && at >= to)) due.push_back(cues[i].call);
    }
    unsigned start = starts_;
    for (const Event<>& call : due) {
        call.invoke();
        // A pause ends the batch too; the calls left are not made.
        if (starts_ != start || mode_ != Mode::Playing) return false;
    }
    return true;
}

void TimelinePlayer::animate(float dt) {
    if (mode_ != Mode::Playing) return;
    float length = std::max(duration, kMinDuration);
    float from = time_;
    float to = from + dt;
    if (loop) {
        // With length 1, from 0.8 and dt 1.5, this fires 0.8 to 1, then 0 to 1, and leaves 0 to
        // 0.3 for below.
        while (to >= length) {
            time_ = length;
            if (!fire(from, length, true)) return;
            to -= length;
            from = 0;
        }
        time_ = to;
        fire(from, to, false);
        return;
    }
    if (to < length) {
        // Written before firing, so a setTime from a cue holds.
        time_ = to;
        fire(from, to, false);
        return;
    }
    time_ = length;
    if (!fire(from, length, true)) return;
    // Set before the events, so play() from a listener starts a new run.
    mode_ = Mode::Stopped;
    finished.invoke();
    stopped.invoke();
}

}  // namespace engine
