#pragma once
// Device services the game asks for: the data folder, vibration, keeping the screen awake, opening a
// web address and quitting. Headless by default: nothing leaves the process, every request is
// recorded so tests and the headless runner can see it.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace engine {

/// Where an app keeps its files: $XDG_DATA_HOME/<app> when that is an absolute path, else
/// <home>/.local/share/<app>, else ./<app>. Null or empty values count as unset.
std::filesystem::path dataDirFor(std::string_view appName, const char* xdgDataHome, const char* home);
/// dataDirFor with this process's environment.
std::filesystem::path defaultDataDir(std::string_view appName);

class Services {
public:
    Services(Log& log, std::filesystem::path dataDir) : log_(log), dataDir_(std::move(dataDir)) {}
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// There is no motor on a desktop: each call is counted.
    void vibrate() { ++vibrations_; }
    int vibrationCount() const { return vibrations_; }

    void setKeepScreenAwake(bool on) { keepScreenAwake_ = on; }
    bool keepScreenAwake() const { return keepScreenAwake_; }

    /// From now on openUrl starts `program` with the address as its only argument (no shell).
    void enableLauncher(std::string program = "xdg-open") { launcher_ = std::move(program); }
    bool launcherEnabled() const { return launcher_.has_value(); }

    /// Accepts only http:// and https:// addresses without spaces or control characters; anything
    /// else is refused with an error line. An accepted address is recorded as lastUrl(); headless it
    /// is logged, with a launcher it is opened. Returns false when refused or the launcher fails.
    bool openUrl(std::string url);
    const std::string& lastUrl() const { return lastUrl_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool launch(const std::string& url);
    void reapFinishedLaunches();

    Log& log_;
    std::filesystem::path dataDir_;
    int vibrations_ = 0;
    bool keepScreenAwake_ = false;
    std::optional<std::string> launcher_;
    std::string lastUrl_;
    std::vector<pid_t> launches_;
    bool quitRequested_ = false;
};

}  // namespace engine
