/*
 * Steps a session against a steady clock and then describes the state it was left in. The frame
 * count goes from runFrames to formatReport in a RunResult, while the scene, game time, saved
 * values and log lines are read from the session at the moment of the report. The report therefore
 * belongs right after the run, on the same session.
 */
#include "sim/run_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/format/format.h"
#include "engine/state/store.h"

namespace sim {

namespace {

constexpr size_t kShownKeys = 12;
constexpr size_t kShownLogLines = 10;

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Built by appending: "\"" + std::string(...) trips a false -Wrestrict in GCC 12 at -O3.
std::string inQuotes(const std::string& text) {
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

std::string savedValue(const engine::SavedState& s, const std::string& key) {
    using T = engine::SavedState::ValueType;
    // The stored type picks the getter. Text is put in quotes, so a saved "5" can be told from the
    // number 5.
    switch (s.typeOf(key)) {
        case T::Int:
            return std::to_string(s.getInt(key));
        case T::Float:
            return engine::format::general(s.getFloat(key));
        case T::String:
            return inQuotes(s.getString(key));
        case T::None:
            break;
    }
    return "-";
}

std::string savedState(const engine::SavedState& s) {
    std::vector<std::string> keys = s.keys();
    std::vector<std::string> shown;
    // The named keys come first, in the order of kReportKeys; the loop after it fills up to
    // kShownKeys with others, skipping those already listed. With 20 keys, six of them named, it
    // shows 12 and reports "... 8 more".
    for (std::string_view k : kReportKeys)
        if (s.has(k)) shown.emplace_back(k);
    for (const auto& k : keys)
        if (shown.size() < kShownKeys && std::ranges::find(shown, k) == shown.end()) shown.push_back(k);
    std::string out = "saved state " + std::to_string(keys.size()) + " key(s)";
    for (const auto& k : shown) out += "\n  " + k + " = " + savedValue(s, k);
    if (keys.size() > shown.size()) out += "\n  ... " + std::to_string(keys.size() - shown.size()) + " more";
    return out + "\n";
}

std::string logTail(const std::deque<engine::LogLine>& lines) {
    if (lines.empty()) return "log         (no lines)\n";
    std::string out =
        "log         last " + std::to_string(std::min(lines.size(), kShownLogLines)) + " line(s)\n";
    // The sizes are unsigned, so the subtraction would wrap for a short log; hence the test. With
    // 14 lines it starts at index 4 and shows the last 10.
    size_t first = lines.size() > kShownLogLines ? lines.size() - kShownLogLines : 0;
    for (size_t i = first; i < lines.size(); ++i)
        out += "  [" + std::string(engine::toString(lines[i].level)) + "] " + lines[i].text + "\n";
    return out;
}

}  // namespace

RunResult runFrames(Session& session, int64_t frames) {
    auto start = std::chrono::steady_clock::now();
    // Replaces the requested count with the frames really stepped, which is lower when the game
    // asks to quit early.
    frames = session.stepFrames(frames);
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {frames, wall.count()};
}

std::string formatReport(Session& session, const RunResult& run) {
    const engine::Time& t = session.world().time();
    // Covers this run's frames only, unlike the game time printed below. 3600 frames of 1/60 s are
    // 60 s; done in half a second, they show as 120x.
    double simulated = static_cast<double>(run.frames) * session.dt();
    std::string speed =
        run.wallSeconds > 0 ? " (" + fixed(simulated / run.wallSeconds, 0) + "x real time)" : "";
    std::string out;
    out += "scene       " + session.world().activeScene() + "\n";
    out += "game time   " + fixed(t.time, 3) + " s\n";
    out += "frames      " + std::to_string(run.frames) + " of " + engine::format::general(session.dt()) +
           " s" + (session.quitRequested() ? " (the game asked to quit)" : "") + "\n";
    out += "wall time   " + fixed(run.wallSeconds, 3) + " s" + speed + "\n";
    out += savedState(session.world().service<engine::Store>());
    out += logTail(session.recentLog());
    return out;
}

}  // namespace sim
