/*
 * Filters log lines by level and hands each one that passes to the registered sinks, in the order
 * they were added. Log::write builds one LogLine and calls the sinks directly, so a slow sink
 * holds up the writer. CaptureSink registers itself on construction and leaves on destruction, so
 * its Log must outlive it.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "info";
}

// Compares against toString, so the two directions cannot drift apart. The match is exact and
// case-sensitive, and out keeps its old value on failure.
bool parseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == toString(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::write(LogLevel level, std::string_view text) {
    // Off needs its own test: with the threshold at Off, a line written at Off would pass the
    // first one (3 < 3 is false).
    if (level < level_ || level == LogLevel::Off) return;
    LogLine line{level, std::string(text)};
    // A sink may add or remove sinks; deliver to the ones present when the line was written.
    auto sinks = sinks_;
    for (auto& e : sinks) e.sink(line);
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    // Ids count up from 1 and are not reused, so removing a stale id does nothing.
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

Log::Sink stderrSink() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", std::string(toString(line.level)).c_str(), line.text.c_str());
    };
}

CaptureSink::CaptureSink(Log& log) : log_(log) {
    id_ = log_.addSink([this](const LogLine& line) { lines_.push_back(line); });
}

CaptureSink::~CaptureSink() { log_.removeSink(id_); }

bool CaptureSink::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

int CaptureSink::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::string clipped(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    // The byte at cut is the first one dropped. With "aé" (61 C3 A9) and most 2, A9 is a
    // continuation byte, so cut falls to 1 and the result is "a...".
    size_t cut = most;
    // Back off to the start of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine
