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
