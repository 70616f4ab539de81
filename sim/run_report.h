#pragma once
// Runs a session for a number of frames and describes the run in a few lines of text.
#include <cstdint>
#include <string>

#include "sim/session.h"

namespace sim {

struct RunResult {
    int64_t frames = 0;
    double wallSeconds = 0;
};

/// Steps the session and measures the wall time it took.
RunResult runFrames(Session& session, int64_t frames);

/// Scene, game time, frames, wall time, the key saved values and the last log lines.
std::string formatReport(Session& session, const RunResult& run);

/// Saved values the report names first when they exist.
inline constexpr std::string_view kReportKeys[] = {"Cash", "Level", "FLevel", "Day", "Currency", "energy"};

}  // namespace sim
