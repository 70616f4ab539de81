#pragma once
// Logging: info, warning and error lines delivered to sinks. The world owns one Log; tests attach
// a CaptureSink and assert on the lines the game writes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

std::string_view toString(LogLevel level);
/// Parses "info", "warning", "error" or "off"; returns false on anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);

/// A text read from outside, cut for a log line: at most `most` bytes (at a character boundary),
/// "..." marking the cut. A name of a megabyte must not make a megabyte of log.
std::string clipped(std::string_view text, size_t most = 80);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

    /// Lines below this level go nowhere (default Info).
    void setLevel(LogLevel level) { level_ = level; }
    LogLevel level() const { return level_; }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
    LogLevel level_ = LogLevel::Info;
};

/// Writes "[level] text" lines to stderr.
Log::Sink stderrSink();

/// Keeps every line it receives; attach with attach(), detaches when destroyed.
class CaptureSink {
public:
    explicit CaptureSink(Log& log);
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line of the level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
