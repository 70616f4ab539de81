/*
 * Carries out the parsed options. Autoplay is handed over whole; otherwise a data folder is
 * prepared, a Session is built on it, and the session either answers requests line by line or runs
 * a number of frames and prints a report. Failures become exit codes, with 2 kept for arguments
 * the session refuses.
 */
#include "sim/runner.h"

#include <filesystem>
#include <optional>
#include <string>

#include "sim/autoplay.h"
#include "sim/run_report.h"
#include "sim/temp_dir.h"

namespace sim {

namespace {

// Off gives an empty function, which the session tests for before each call. The comparison relies
// on LogLevel being ordered by severity.
engine::Log::Sink echoTo(engine::LogLevel level) {
    if (level == engine::LogLevel::Off) return {};
    return [level, sink = engine::stderrSink()](const engine::LogLine& line) {
        if (line.level >= level) sink(line);
    };
}

bool writeLine(std::FILE* out, const std::string& line) {
    // Flushed per line, because a program driving this one through a pipe waits for each answer
    // before it sends more.
    return std::fputs(line.c_str(), out) >= 0 && std::fputc('\n', out) != EOF && std::fflush(out) == 0;
}

}  // namespace

bool drive(Session& session, std::istream& in, std::FILE* out) {
    std::string line;
    // Finished is tested first, so after a quit no further read can block on the input.
    while (!session.finished() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!writeLine(out, session.handle(line))) return false;
    }
    return true;
}

int runProgram(const Options& options, std::istream& in, std::FILE* out) {
    if (options.autoplay) return autoplay(options, out);
    std::optional<TempDir> temp;  // declared before the session so it outlives the store
    SessionOptions so;
    try {
        if (options.dataDir) {
            so.dataDir = *options.dataDir;
            std::error_code ec;
            std::filesystem::create_directories(so.dataDir, ec);
            // The folder's presence decides, not the error from creating it.
            if (!std::filesystem::is_directory(so.dataDir, ec)) {
                std::fprintf(stderr,
                             "petshop-sim: the data folder '%s' is not a folder and could not be made\n",
                             so.dataDir.string().c_str());
                return 1;
            }
        } else {
            temp.emplace();
            so.dataDir = temp->path();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "petshop-sim: %s\n", e.what());
        return 1;
    }
    so.scene = options.scene;
    so.seed = options.seed;
    so.dt = options.dt;
    so.clock = options.clock;
    so.logEcho = echoTo(options.logLevel);
    std::optional<Session> session;
    try {
        session.emplace(std::move(so));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "petshop-sim: %s\n", e.what());
        return 2;
    }
    if (options.drive) return drive(*session, in, out) ? 0 : 1;
    // Reads seconds unchecked: checkModes has made sure that one of the two is given when neither
    // drive nor autoplay is.
    int64_t frames = options.frames ? *options.frames : session->framesFor(*options.seconds);
    RunResult run = runFrames(*session, frames);
    return writeLine(out, formatReport(*session, run)) ? 0 : 1;
}

}  // namespace sim
