#pragma once
// Frame times of a run, summarised in the log at exit (the figure docs/client.md reports).
#include <cstddef>
#include <string>
#include <vector>

namespace client {

struct FrameSummary {
    size_t frames = 0;  ///< counted, after the warm-up
    double meanMs = 0, medianMs = 0, p95Ms = 0, maxMs = 0;
};

class FrameStats {
public:
    /// The first `warmUp` frames (context start, first scene build) are left out.
    explicit FrameStats(size_t warmUp = 10) : warmUp_(warmUp) {}
    void record(double seconds);
    FrameSummary summary() const;
    std::string describe() const;

private:
    size_t warmUp_;
    size_t seen_ = 0;
    std::vector<double> ms_;
};

}  // namespace client
