#pragma once
// The command line of petshop-sim.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/platform/date_time.h"

namespace sim {

struct Options {
    std::string scene;                             ///< empty: the game's first scene
    std::optional<std::filesystem::path> dataDir;  ///< none: a temporary folder, removed at exit
    uint64_t seed = 1;
    float dt = 1.f / 60.f;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    bool drive = false;
    bool autoplay = false;    ///< the autopilot plays `days` days from a new game
    std::optional<int> days;  ///< days the autopilot plays
    bool json = false;        ///< the autopilot's lines as JSON objects
    bool progress = false;    ///< the autopilot draws a progress bar on stderr
    bool soak = false;        ///< after each day the autopilot checks the ledger, boxes, racks and reopening
    std::optional<engine::DateTime> clock;                  ///< none: the real wall clock
    engine::LogLevel logLevel = engine::LogLevel::Warning;  ///< lines at or above it go to stderr
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  ///< empty when the arguments are good
};

/// Parses the arguments after the program name; "--name value" and "--name=value" both work.
ParsedOptions parseOptions(std::span<const std::string_view> args);

/// The --help text.
std::string usage();

}  // namespace sim
