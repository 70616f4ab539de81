/*
 * Keeps the frame times after the warm-up in milliseconds and works out their mean, median, 95th
 * percentile and maximum from a sorted copy when asked.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace client {

void FrameStats::record(double seconds) {
    if (seen_++ < warmUp_) return;
    ms_.push_back(seconds * 1000);
}

FrameSummary FrameStats::summary() const {
    FrameSummary s;
    s.frames = ms_.size();
    if (ms_.empty()) return s;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    s.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    // An even count takes the upper middle value: of 4 frames, the third smallest.
    s.medianMs = sorted[sorted.size() / 2];
    // Of 100 frames this is index 95; of 20, index 19, the largest.
    s.p95Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    s.maxMs = sorted.back();
    return s;
}

std::string FrameStats::describe() const {
    FrameSummary s = summary();
    if (s.frames == 0) return "frame time: too few frames to tell";
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame time over %zu frames: mean %.1f ms, median %.1f ms, 95%% %.1f ms, max %.1f ms",
                  s.frames, s.meanMs, s.medianMs, s.p95Ms, s.maxMs);
    return line;
}

}  // namespace client
