/*
 * Finds the app's data folder and opens web addresses. openUrl checks the address, records it, and
 * then either logs it or starts the launcher program as a child process. Child ids are kept in
 * launches_ until a later openUrl or the destructor collects those that have exited.
 */
#include "engine/platform/services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only text is lowered, so prefix must be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return p == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

bool isWebAddress(std::string_view url) {
    std::size_t schemeLength = startsWithNoCase(url, "https://")  ? 8
                               : startsWithNoCase(url, "http://") ? 7
                                                                  : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace

std::filesystem::path dataDirFor(std::string_view appName, const char* xdgDataHome, const char* home) {
    std::filesystem::path app{std::string(appName)};
    if (xdgDataHome != nullptr && *xdgDataHome != '\0' && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / app;
    }
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / app;
    return std::filesystem::path(".") / app;
}

std::filesystem::path defaultDataDir(std::string_view appName) {
    return dataDirFor(appName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// Launchers still running at this point are left to run; the destructor does not wait for them.
Services::~Services() { reapFinishedLaunches(); }

bool Services::openUrl(std::string url) {
    if (!isWebAddress(url)) {
        log_.error("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    reapFinishedLaunches();
    // Recorded before the launch, so lastUrl holds the address even when the launcher fails to
    // start.
    lastUrl_ = url;
    if (!launcher_) {
        log_.info("Open web address (headless, not launched): " + url);
        return true;
    }
    return launch(url);
}

bool Services::launch(const std::string& url) {
    // argv needs writable strings, so the program name and the address are copied into locals that
    // last through the spawn call.
    std::string program = *launcher_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself. Zero means the launcher was started, not that
    // it managed to open the address.
    if (rc != 0) {
        log_.error("Could not start " + program + " for " + url + ": " + std::generic_category().message(rc));
        return false;
    }
    launches_.push_back(pid);
    log_.info("Opened web address with " + program + ": " + url);
    return true;
}

// Collects launchers that have exited, without waiting for the ones still running.
void Services::reapFinishedLaunches() {
    // waitpid gives 0 for a child still running, which stays in the list. An exited child gives
    // its id and an error gives -1, and both are dropped.
    std::erase_if(launches_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
