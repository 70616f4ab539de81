#pragma once
// The client's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace client {

struct Options {
    std::optional<std::filesystem::path> screenshot;  ///< write this PNG, then quit
    double screenshotAfter = 3;                       ///< seconds of real time before the shot
    std::optional<std::filesystem::path> dataDir;     ///< default: the per-user data folder
    std::string scene;                                ///< default: the game's first scene
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    bool help = false;
    bool flat = false;        ///< draw plain lit colours: no surfaces, models, lamps or shadow
    double compareLooks = 0;  ///< seconds to run drawing the full and the flat look in turn, then quit
    bool autoplay = false;    ///< the autopilot plays a new game in the window, day after day
    double speed = 1;         ///< with autoplay: game seconds per real second
};

/// What parsing made of the arguments: options, or an error text naming the bad argument.
struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
/// The text --help prints.
std::string usageText();

}  // namespace client
